#include <iostream>
#include <string>
#include <vector>

#include "Tools/CubeTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return rollover::RunCubeTool(args, std::cout, std::cerr);
}
