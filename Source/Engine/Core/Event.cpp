#include "Engine/Core/Event.h"

namespace rollover::engine::detail {

std::uint64_t NextHandlerToken() {
    // Single-threaded engine: a plain counter is enough.
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace rollover::engine::detail
