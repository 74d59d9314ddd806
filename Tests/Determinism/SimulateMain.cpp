// The cube tool's simulate command built for Node: the same script on the same cube must give
// the WebAssembly build the trace the native build writes (determinism.test.mjs compares them).
#include <iostream>
#include <string>

#include "Simulation/SimulateCubeFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rollover-simulate CUBE SCRIPT\n";
        return 2;
    }
    return rollover::SimulateCubeFile(argv[1], std::string(argv[2]), {}, std::cin, std::cout,
                                      std::cerr)
               ? 0
               : 1;
}
