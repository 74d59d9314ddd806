#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Core/ContentError.h"
#include "Engine/Core/Log.h"

namespace rollover::engine {

// Every hook and callback the engine delivers runs through here: a failure is logged with its
// message and ends only that operation. `describe` names the operation; it is only called on a
// failure, so the happy path builds no text. Content that did not load is also reported to the
// front end (ContentFailures). Returns whether the operation completed.
template <class F, class D>
bool RunGuarded(F&& function, D&& describe) {
    try {
        std::forward<F>(function)();
        return true;
    } catch (const ContentError& failure) {
        Log::Error(std::string(describe()) + " failed: " + failure.what());
        ContentFailures::Report(failure.what());
    } catch (const std::exception& failure) {
        Log::Error(std::string(describe()) + " failed: " + failure.what());
    } catch (...) {
        Log::Error(std::string(describe()) + " failed with an unknown exception");
    }
    return false;
}

template <class F>
bool RunGuarded(std::string_view operation, F&& function) {
    return RunGuarded(std::forward<F>(function), [operation] { return std::string(operation); });
}

}  // namespace rollover::engine
