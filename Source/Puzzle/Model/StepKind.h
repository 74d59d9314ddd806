#pragma once

#include <cstdint>
#include <string_view>

namespace rollover {

// The kinds of step the player records, as the real player records them.
enum class StepKind : std::int32_t { Roll, Slide, Die };

// "ROLL", "SLIDE", "DIE"
std::string_view StepKindName(StepKind kind);

}  // namespace rollover
