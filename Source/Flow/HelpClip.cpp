/*
 * Loads a help clip and hands out playbacks of it. Reading a file fetches its text and passes it
 * through the same parse as text given directly, where the script reader builds the clip, sets its
 * view and adds its moves before it comes back as const. Each staging then makes a separate
 * playback that refers back to this clip and its materials.
 */
#include "Flow/HelpClip.h"

#include <utility>

#include "Engine/Data/DataError.h"
#include "Engine/Data/TextFile.h"
#include "Flow/HelpClipScript.h"
#include "Flow/HelpClipStage.h"

namespace rollover {

// The timeline is built from the member layout_, since the parameter has already been moved from.
HelpClip::HelpClip(std::string name, CubeLayout layout, engine::MaterialTable materials)
    : name_(std::move(name)),
      layout_(std::move(layout)),
      timeline_(layout_),
      materials_(std::move(materials)) {}

void HelpClip::SetView(float yawDegrees, float pitchDegrees) {
    yaw_ = yawDegrees;
    pitch_ = pitchDegrees;
}

std::unique_ptr<engine::VideoClipPlayback> HelpClip::Stage(engine::Scene& stage) const {
    return std::make_unique<HelpClipStage>(*this, stage, materials_, yaw_, pitch_);
}

std::shared_ptr<const HelpClip> HelpClip::Parse(const std::string& text,
                                                const std::filesystem::path& file,
                                                engine::MaterialTable materials) {
    return ReadHelpClipScript(text, file, std::move(materials));
}

std::shared_ptr<const HelpClip> HelpClip::Read(const std::filesystem::path& file,
                                               engine::MaterialTable materials) {
    const engine::TextFile read = engine::ReadTextFile(file);
    if (!read.text) {
        throw engine::DataError({{file.string(), 0, 0, read.problem}});
    }
    return Parse(*read.text, file, std::move(materials));
}

}  // namespace rollover
