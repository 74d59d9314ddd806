/*
 * Turns a stored scene request into a running scene. LoadSceneAsync only records the name;
 * SwitchIfRequested later has LoadPending resolve the file and fill a new scene, then swaps it in.
 * A failed load throws before the swap, so `running` and the loop stay as they were.
 */
#include "Engine/Runtime/SceneLoader.h"

#include <utility>

#include "Engine/Data/ContentPath.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {
SceneLoader::SceneLoader(std::filesystem::path contentRoot, const ComponentRegistry* registry)
    : contentRoot_(std::move(contentRoot)), registry_(registry) {}

SceneLoader& SceneLoader::Current() {
    static SceneLoader withoutContent;
    SceneLoader* installed = CurrentInstance<SceneLoader>::Get();
    return installed ? *installed : withoutContent;
}

void SceneLoader::LoadSceneAsync(std::string name) {
    pending_ = std::move(name);
}

std::string SceneLoader::SceneFile(const std::string& name) {
    return "Scenes/" + name + ".json";
}

std::unique_ptr<Scene> SceneLoader::LoadPending() {
    if (!pending_) {
        return nullptr;
    }
    const std::string name = std::move(*pending_);
    // Moving the string out leaves the optional engaged, so without this reset the next call would
    // try to load again.
    pending_.reset();
    const std::string file = SceneFile(name);
    if (contentRoot_.empty()) {
        throw DataError({Diagnostic{file, 0, 0, "no content folder to load scenes from"}});
    }
    // The name comes from the game, but "../" in it must not reach outside the content either.
    const ContentResolution resolution = ResolveContentPath(contentRoot_, file);
    if (!resolution.path) {
        throw DataError({Diagnostic{file, 0, 0, resolution.error}});
    }
    auto scene = std::make_unique<Scene>(name);
    scene->MakeCurrent();
    // On a failure nothing was added, and dropping the empty scene leaves the running one
    // current again.
    DataLoader({contentRoot_, registry_}).LoadScene(*scene, resolution.path->resolved);
    return scene;
}

bool SceneLoader::SwitchIfRequested(std::unique_ptr<Scene>& running, FrameLoop& loop) {
    std::unique_ptr<Scene> next = LoadPending();
    if (!next) {
        return false;
    }
    // The assignment destroys the old scene while the new one is already current. The loop still
    // points at the old scene until SetScene, so it must not be stepped in between.
    running = std::move(next);
    loop.SetScene(*running);
    return true;
}

}  // namespace rollover::engine
