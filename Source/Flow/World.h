#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/ContentPath.h"
#include "Engine/Math/Rgba.h"

namespace rollover::engine {
class GameObject;
}

namespace rollover {

class CubeLayout;

// One cube of a world as the worlds file gives it, and the template made from it.
struct CubeTemplate {
    // The cube's layout file.
    engine::ContentPath cube;
    // Its dialogue document; empty when it has none.
    engine::ContentPath dialogue;
    // The name of its help video clip; empty when it has none.
    std::string video;
    // The template built from the files, once someone has built it; the game plays clones.
    engine::Ref<engine::GameObject> templateObject;
    // The layout the template was built from, for the solver's aids in play (par, hints).
    std::shared_ptr<const CubeLayout> layout;
};

// The authored record of one world: its sky colours, its soundtrack and its cubes in order.
class World {
public:
    engine::Rgba colorTop;
    engine::Rgba colorBottom;
    engine::AudioClipRef soundtrack;
    std::vector<CubeTemplate> cubes;

    // The game starts in this world: its sky at once, its soundtrack.
    void Init() const;
    // The game moves into this world: a blend to its sky, its soundtrack.
    void OnChange() const;
};

}  // namespace rollover
