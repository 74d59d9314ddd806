/*
 * Polls two keys each frame and acts through the same stored progress and the same Win call that
 * the game itself uses.
 */
#include "Flow/DebugCheats.h"

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Runtime/Platform.h"
#include "Flow/CubeManager.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {

void DebugCheats::Update(float /*deltaTime*/) {
    const engine::Input& input = engine::Platform::Current().input();
    if (input.GetKeyDown(engine::Key::E)) {
        // Also lowers progress stored beyond 8-5; the active cube stays.
        PlayerDataProvider::Get().Set(PlayerPrefKey::LAST_CUBE, std::string("8-5"));
        engine::Log::Debug("Unlock all cubes");
    }
    if (input.GetKeyDown(engine::Key::W)) {
        // Starts the usual fade-out, so the outro or next cube follows only after it ends.
        CubeManager::Get().Win();
        engine::Log::Debug("Win");
    }
}

}  // namespace rollover
