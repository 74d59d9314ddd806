#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace rollover {

// An entity placed outside the grid. Carries the index failure that caused it.
class GridItemOutOfBoundsException : public std::runtime_error {
public:
    GridItemOutOfBoundsException(const std::string& message, std::exception_ptr innerException)
        : std::runtime_error(message), innerException_(std::move(innerException)) {}

    const std::exception_ptr& InnerException() const { return innerException_; }

private:
    std::exception_ptr innerException_;
};

}  // namespace rollover
