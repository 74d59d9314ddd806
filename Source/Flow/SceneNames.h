#pragma once

namespace rollover {

// The content's scenes, as their files in Scenes/ are named: the loading scene every start
// opens first, and the game's one scene it moves on to.
inline constexpr char kLoadingScene[] = "Loading";
inline constexpr char kMainScene[] = "Main";

}  // namespace rollover
