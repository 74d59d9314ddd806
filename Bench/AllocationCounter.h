#pragma once

#include <cstdint>

namespace rollover::bench {

// Heap allocations made by this process so far, through operator new: a program that links
// AllocationCounter.cpp (the benchmarks, the steady frame test) has it replaced to count.
std::uint64_t AllocationCount();

}  // namespace rollover::bench
