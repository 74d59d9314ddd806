#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rollover::engine {

enum class LogLevel : int { Debug, Warning, Error };

// The engine's one log. Lines go to standard error unless a sink is installed (tests and
// tools capture them that way).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one so that callers can restore it.
    static Sink SetSink(Sink sink);
};

// Installs a sink for as long as it lives, then puts the previous one back.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : previous_(Log::SetSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::SetSink(std::move(previous_)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Log::Sink previous_;
};

}  // namespace rollover::engine
