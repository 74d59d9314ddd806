#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/CurrentInstance.h"

namespace rollover::engine {

class ComponentRegistry;
class FrameLoop;
class Scene;

// Scene changes the game asks for. A request never loads inside the call that made it: the
// front end honours it between two frames, loading the scene file Scenes/<name>.json of the
// content folder into a fresh scene that replaces the running one.
class SceneLoader {
public:
    // A null registry means ComponentRegistry::Global().
    explicit SceneLoader(std::filesystem::path contentRoot = {},
                         const ComponentRegistry* registry = nullptr);
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // The loader of the front end that installed one with ScopedSceneLoader; else one without
    // a content folder, which keeps requests but cannot load them.
    static SceneLoader& Current();

    // Asks for the scene of that name; a later request before the front end looks replaces it.
    void LoadSceneAsync(std::string name);
    const std::optional<std::string>& pendingScene() const { return pending_; }

    // The file a scene name stands for, relative to the content folder.
    static std::string SceneFile(const std::string& name);

    // For the front end, between frames: the requested scene, loaded and made current, or null
    // when none was asked for. The request is used up either way, so that a scene that cannot
    // load (missing, outside the content folder, broken) throws DataError once and the running
    // scene goes on.
    std::unique_ptr<Scene> LoadPending();

    // LoadPending, then the new scene replaces `running`: the old one is destroyed (its
    // components' OnDestroy run) before the new one's first frame, and `loop` runs the new one.
    // Returns whether the scene changed.
    bool SwitchIfRequested(std::unique_ptr<Scene>& running, FrameLoop& loop);

private:
    std::filesystem::path contentRoot_;
    const ComponentRegistry* registry_;
    std::optional<std::string> pending_;
};

// Makes a loader current for as long as it lives, then puts the previous one back. The loader
// must outlive the scope.
using ScopedSceneLoader = ScopedCurrent<SceneLoader>;

}  // namespace rollover::engine
