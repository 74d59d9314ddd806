// Template files: one root object, cloned by scenes.
#include "Engine/Data/DataLoader.h"
#include "Engine/Scene/Scene.h"
#include "Fuzz/FuzzInput.h"
#include "Game/GameComponents.h"

// Goes through a scratch file because the template is loaded by path, with the loader rooted in
// that file's directory. A template that loads is also cloned, so instantiation is exercised too;
// a DataError from either step is a refusal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (rollover::RegisterGameComponents(), true);
    (void)registered;
    const auto file =
        rollover::fuzz::ScratchFile(rollover::fuzz::AsText(data, size), "Template.json");
    rollover::engine::Scene scene("Fuzz");
    const rollover::engine::DataLoader loader({file.parent_path(), nullptr});
    try {
        scene.Clone(loader.LoadTemplate(scene, file), nullptr);
    } catch (const rollover::engine::DataError&) {
    }
    return 0;
}
