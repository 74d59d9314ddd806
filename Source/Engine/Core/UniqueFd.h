#pragma once

#include <unistd.h>

#include <utility>

namespace rollover::engine {

// A file descriptor that closes itself.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int Get() const { return fd_; }

    // Closes now, so that the caller sees the error a close can report.
    int Close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

}  // namespace rollover::engine
