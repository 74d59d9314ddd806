#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <utility>

namespace rollover::testing {

// Runs `read` on a thread of its own and fails the test when it has not returned within five
// seconds, instead of hanging the test: a writer then opens `pipe`, which lets an open that
// waits on it return, and the read goes on to its end.
template <class Read>
auto ReadBeforeDeadline(const std::filesystem::path& pipe, Read&& read) {
    auto running = std::async(std::launch::async, std::forward<Read>(read));
    if (running.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << pipe << ": the read waited on the pipe";
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
    }
    return running.get();
}

}  // namespace rollover::testing
