#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Render/MaterialsFile.h"
#include "Engine/Render/VideoClip.h"
#include "Flow/HelpClipTimeline.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

// A help clip: a small cube and a script of moves that show one of the game's mechanics,
// played live by the rules on a stage of its own. Written as a text file, `NAME.clip`:
//
//     # A slippery tile carries the block on until a tile holds it.
//     cube slippery.cube      # the cube file, relative to the clip's folder; first
//     view 35 25              # camera yaw and pitch in degrees (default 30 25)
//     roll right              # right, left, up or down on the drawing of the player's face
//     drag front 2 3 left up  # the movable tile at face, row and column (from 1), moved
//     undo                    # the latest move
//     wait 0.5                # seconds, above 0 and at most 10
//
// Every move must be one the game allows at that point (a roll the arrows offer, a tile that
// can be dragged there, a move to undo, nothing after the win), and there is at least one move.
class HelpClip final : public engine::VideoClip {
public:
    static constexpr const char* kExtension = ".clip";
    static constexpr float kDefaultYaw = 30.0f;
    static constexpr float kDefaultPitch = 25.0f;

    // Throws engine::DataError listing every problem with the file, line and column: the
    // script's and, when its cube does not read, the cube file's. The clip is named after the
    // file's stem; meshes are coloured by `materials` by mesh name (plain white without).
    static std::shared_ptr<const HelpClip> Read(const std::filesystem::path& file,
                                                engine::MaterialTable materials = {});
    // The same from text; `file` names it in messages and places the cube file.
    static std::shared_ptr<const HelpClip> Parse(const std::string& text,
                                                 const std::filesystem::path& file,
                                                 engine::MaterialTable materials = {});

    HelpClip(std::string name, CubeLayout layout, engine::MaterialTable materials);
    HelpClip(const HelpClip&) = delete;
    HelpClip& operator=(const HelpClip&) = delete;

    const std::string& name() const override { return name_; }
    double length() const override { return timeline_.length(); }
    std::unique_ptr<engine::VideoClipPlayback> Stage(engine::Scene& stage) const override;

    const CubeLayout& layout() const { return layout_; }
    // The moves are added by the reader, in script order.
    HelpClipTimeline& timeline() { return timeline_; }
    const HelpClipTimeline& timeline() const { return timeline_; }
    void SetView(float yawDegrees, float pitchDegrees);

private:
    std::string name_;
    CubeLayout layout_;  // before the timeline, which plays on it
    HelpClipTimeline timeline_;
    engine::MaterialTable materials_;
    float yaw_ = kDefaultYaw;
    float pitch_ = kDefaultPitch;
};

}  // namespace rollover
