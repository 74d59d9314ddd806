#pragma once

#include <cstdint>

namespace rollover::bench {

// Heap allocations made by this process so far (the benchmark binary replaces operator new).
std::uint64_t AllocationCount();

}  // namespace rollover::bench
