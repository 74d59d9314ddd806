/*
 * Hands the main scene's name to the current scene loader on start.
 */
#include "Flow/Loading.h"

#include <string>

#include "Engine/Runtime/SceneLoader.h"

namespace rollover {

void Loading::Start() {
    engine::SceneLoader::Current().LoadSceneAsync(std::string(kMainSceneName));
}

}  // namespace rollover
