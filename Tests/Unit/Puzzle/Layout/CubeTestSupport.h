#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Puzzle/CubeFileReader.h"

namespace rollover::testing {

inline std::string CubeFixture(const std::string& name) {
    return std::string(ROLLOVER_FIXTURES_DIR) + "/Cubes/" + name;
}

// Loads a fixture cube; fails the test (and throws) when it does not parse.
inline CubeLayout LoadFixture(const std::string& name) {
    CubeParseResult result = LoadCubeFile(CubeFixture(name));
    for (const engine::Diagnostic& error : result.errors) {
        ADD_FAILURE() << error.ToString();
    }
    return result.layout.value();
}

}  // namespace rollover::testing
