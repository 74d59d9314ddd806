/*
 * Routes log lines to one shared sink, or to standard error while none is set.
 */
#include "Engine/Core/Log.h"

#include <cstdio>

namespace rollover::engine {
namespace {

// Built on first use, so logging works even during static initialisation.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (const auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    // A moved-from function has an unspecified value, so the slot must be assigned next.
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace rollover::engine
