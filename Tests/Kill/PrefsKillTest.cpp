// The preference store against the worst luck: a writer killed with SIGKILL at random moments,
// over and over. After every kill the file must load as it is (never set aside as damaged), no
// temporary file may stay once the store has opened, and the last write the writer saw
// complete must be there.
//
// usage: rollover-prefs-kill-test [KILLS] [SEED]

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Prefs/FilePreferenceStore.h"

namespace fs = std::filesystem;
using rollover::engine::FilePreferenceStore;
using rollover::engine::Log;
using rollover::engine::LogLevel;
using rollover::engine::ScopedLogSink;

namespace {

constexpr const char* kCounterKey = "COUNTER";

// Entries of some size, so that a write takes long enough to be cut in its middle.
std::string Filler(std::int64_t counter) {
    return std::string(2000 + static_cast<std::size_t>(counter % 997), 'a' + counter % 26);
}

std::int64_t StoredCounter(const FilePreferenceStore& store) {
    const auto text = store.GetString(kCounterKey);
    return text ? std::stoll(*text) : -1;
}

// Writes counters forever, telling the parent through `report` after each write returned.
[[noreturn]] void Writer(const fs::path& path, int report) {
    FilePreferenceStore store(path);
    for (std::int64_t counter = StoredCounter(store) + 1;; ++counter) {
        store.SetString("FILLER", Filler(counter));
        store.SetString(kCounterKey, std::to_string(counter));
        if (::write(report, &counter, sizeof counter) != sizeof counter) {
            std::_Exit(3);
        }
    }
}

bool HasTemporary(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

struct Tally {
    int kills = 0;
    int temporariesLeft = 0;  // kills that left a temporary file for the next run
    std::int64_t writesCompleted = 0;
    int failures = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 100;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::atol(argv[2]) : 14);
    std::mt19937 random(seed);
    // Most kills within the first milliseconds, when the writer is busy opening and writing.
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);

    std::string pattern = (fs::temp_directory_path() / "rollover-kill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path directory = pattern;
    const fs::path path = directory / "prefs.json";

    Tally tally;
    std::int64_t lastCompleted = -1;
    for (int round = 0; round < kills; ++round) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            std::perror("pipe");
            return 2;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) {
            ::close(pipeEnds[0]);
            Writer(path, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::int64_t reported = 0;
        while (::read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) {
            lastCompleted = reported;
            ++tally.writesCompleted;
        }
        ::close(pipeEnds[0]);
        ++tally.kills;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::cerr << "round " << round << ": the writer ended by itself (status " << status
                      << ")\n";
            ++tally.failures;
            continue;
        }
        tally.temporariesLeft += HasTemporary(path) ? 1 : 0;

        int warnings = 0;
        std::int64_t stored = -1;
        {
            const ScopedLogSink sink([&](LogLevel level, std::string_view message) {
                if (level != LogLevel::Debug) {
                    ++warnings;
                    std::cerr << "round " << round << ": " << message << "\n";
                }
            });
            const FilePreferenceStore store(path);
            stored = StoredCounter(store);
        }
        // The write in flight at the kill may or may not have landed; nothing before it is lost.
        const bool lost = stored < lastCompleted || stored > lastCompleted + 1;
        if (warnings > 0 || lost || HasTemporary(path)) {
            std::cerr << "round " << round << ": stored " << stored << ", last completed "
                      << lastCompleted << ", warnings " << warnings
                      << (HasTemporary(path) ? ", a temporary file stayed" : "") << "\n";
            ++tally.failures;
        }
        // What this run found stored is what the next writer continues from.
        lastCompleted = std::max(lastCompleted, stored);
    }
    std::error_code ignored;
    fs::remove_all(directory, ignored);

    std::cout << "kills " << tally.kills << ", left a temporary file " << tally.temporariesLeft
              << ", writes completed " << tally.writesCompleted << ", failures " << tally.failures
              << "\n";
    return tally.failures == 0 ? 0 : 1;
}
