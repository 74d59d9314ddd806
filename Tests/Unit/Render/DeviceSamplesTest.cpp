/*
 * Checks how the number of samples is chosen, from the name the renderer reports and from the
 * ROLLOVER_SAMPLES environment variable. The name tests are a plain table, while the environment
 * tests use a fixture because the variable belongs to the whole process and would otherwise leak
 * into later tests.
 */
#include "Engine/Render/Device/DeviceSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace rollover::engine::gl {
namespace {

TEST(DeviceSamples, SoftwareRasterisersGetNoneAndGpusFour) {
    struct Case {
        const char* renderer;
        int samples;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
         "SwiftShader driver)",
         0},
        {"Google SwiftShader", 0},
        {"Software Rasterizer", 0},
        {"ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0)", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
        {"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", 4},
        {"Adreno (TM) 640", 4},
        {"Apple GPU", 4},
        // A browser that masks its renderer says only that it is WebGL: a GPU is the likelier.
        {"WebKit WebGL", 4},
        {"", 4},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(SamplesForRenderer(each.renderer), each.samples) << each.renderer;
    }
}

// Restores ROLLOVER_SAMPLES as the test found it.
class SamplesInEnvironment : public ::testing::Test {
protected:
    SamplesInEnvironment() {
        // A null result means the variable was not set. The value is copied into a string because
        // a later setenv may invalidate the pointer.
        if (const char* found = std::getenv("ROLLOVER_SAMPLES")) {
            before_ = found;
        }
    }
    ~SamplesInEnvironment() override {
        // An empty optional means the variable was absent, which is restored by removing it; a
        // variable set to empty text is put back as empty.
        if (before_) {
            ::setenv("ROLLOVER_SAMPLES", before_->c_str(), 1);
        } else {
            ::unsetenv("ROLLOVER_SAMPLES");
        }
    }

private:
    std::optional<std::string> before_;
};

TEST_F(SamplesInEnvironment, AWholeNumberUpToSixteenOverridesTheDevice) {
    struct Case {
        const char* value;
        std::optional<int> samples;
    };
    const Case cases[] = {
        {"0", 0},
        {"2", 2},
        {"4", 4},
        {"16", 16},
        {"17", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"4x", std::nullopt},
        {" 4", std::nullopt},
        {"four", std::nullopt},
    };
    for (const Case& each : cases) {
        ::setenv("ROLLOVER_SAMPLES", each.value, 1);
        // No value means no override, which differs from 0: "0" yields zero samples, while "17"
        // and "4x" yield nothing rather than 16 or 4.
        EXPECT_EQ(SamplesFromEnvironment(), each.samples) << '"' << each.value << '"';
    }
    ::unsetenv("ROLLOVER_SAMPLES");
    EXPECT_EQ(SamplesFromEnvironment(), std::nullopt);
}

}  // namespace
}  // namespace rollover::engine::gl
