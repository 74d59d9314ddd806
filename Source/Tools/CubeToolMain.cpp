#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Tools/CubeTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return rollover::RunCubeTool(args, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        // Every known fault is reported where it happens; this is the last line against an
        // abort with no word of what went wrong.
        std::cerr << "rollover-cubes: " << failure.what() << "\n";
        return rollover::kToolInvalid;
    }
}
