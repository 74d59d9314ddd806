#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Headless/OffscreenContext.h"

namespace rollover {

// A suite that draws: one offscreen OpenGL ES context for the whole suite, current while its
// tests run. Without one (no EGL display on the machine) every test is skipped with the reason.
// A suite's own SetUp calls this one first and returns when the test is skipped.
class OffscreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context_ = headless::OffscreenContext::Create(problem_); }
    static void TearDownTestSuite() { context_.reset(); }

    void SetUp() override {
        if (!context_) {
            GTEST_SKIP() << "no offscreen OpenGL ES context: " << problem_;
        }
    }

private:
    static inline std::unique_ptr<headless::OffscreenContext> context_;
    static inline std::string problem_;
};

}  // namespace rollover
