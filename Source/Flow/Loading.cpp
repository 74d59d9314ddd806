/*
 * Requests the main scene asynchronously, so Start does not wait for it.
 */
#include "Flow/Loading.h"

#include <string>

#include "Engine/Runtime/SceneLoader.h"
#include "Flow/SceneNames.h"

namespace rollover {

void Loading::Start() {
    engine::SceneLoader::Current().LoadSceneAsync(kMainScene);
}

}  // namespace rollover
