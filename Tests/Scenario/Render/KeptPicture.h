#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Headless/Capture.h"

namespace rollover {

// With ROLLOVER_PICTURES_DIR set, writes the picture there as NAME.png to look at.
inline void KeepPicture(const headless::Picture& picture, const std::string& name) {
    if (const char* folder = std::getenv("ROLLOVER_PICTURES_DIR")) {
        std::string problem;
        EXPECT_TRUE(picture.WritePng(std::filesystem::path(folder) / (name + ".png"), problem))
            << problem;
    }
}

}  // namespace rollover
