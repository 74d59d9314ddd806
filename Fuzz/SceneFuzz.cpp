// Scene files, with the game's components and the repository's content for references.
#include "Engine/Data/DataLoader.h"
#include "Engine/Scene/Scene.h"
#include "Fuzz/FuzzInput.h"
#include "Game/GameComponents.h"

// Loads the input as scene text into a fresh scene on each call, while the component types are
// registered once per process by the static's initializer. A DataError counts as a refusal; any
// other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (rollover::RegisterGameComponents(), true);
    (void)registered;
    rollover::engine::Scene scene("Fuzz");
    const rollover::engine::DataLoader loader({ROLLOVER_CONTENT_DIR, nullptr});
    try {
        loader.LoadSceneText(scene, std::string(rollover::fuzz::AsText(data, size)),
                             std::string(ROLLOVER_CONTENT_DIR) + "/Scenes/Fuzz.json");
    } catch (const rollover::engine::DataError&) {
    }
    return 0;
}
