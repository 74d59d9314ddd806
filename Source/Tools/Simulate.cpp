#include "Tools/Simulate.h"

#include <iostream>

namespace rollover {

int RunSimulate(const std::vector<std::string>& /*args*/) {
    std::cerr << "simulate is not available yet\n";
    return 2;
}

}  // namespace rollover
