#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Data/DataError.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace rollover::engine {

class GameObject;
class Scene;

struct LoadOptions {
    // Content paths in the files (content fields, {"template": ...} references) resolve inside
    // this folder. Empty: the folder of the file being loaded.
    std::filesystem::path contentRoot;
    // Null: ComponentRegistry::Global().
    const ComponentRegistry* registry = nullptr;
};

// Loads scene and template files (format: Engine/Data/Data.h) into a scene.
//
// A load is all or nothing: the file (and every template file it names) is parsed and checked
// completely, with the components made and their fields read, before anything is added to the
// scene. On any problem it throws DataError listing every problem found, each with file, line
// and column, and the scene is left as it was. Otherwise the objects are added inside one
// Scene::AwakeBatch, so that every field and reference is set before the first Awake.
class DataLoader {
public:
    explicit DataLoader(LoadOptions options = {});

    // Adds the file's root objects to the scene as root objects; returns them in file order.
    std::vector<GameObject*> LoadScene(Scene& scene, const std::filesystem::path& file) const;
    // The same from text in memory; `file` names it in errors and locates the content root.
    std::vector<GameObject*> LoadSceneText(Scene& scene, std::string text,
                                           const std::filesystem::path& file) const;

    // Loads a template file (exactly one root object) into the scene's template holder and
    // returns its root, ready for Scene::Clone. Each file is loaded once per scene: a second
    // call, or a {"template": ...} reference to the same file, gives the same root.
    GameObject& LoadTemplate(Scene& scene, const std::filesystem::path& file) const;

    // The scene's template holder: an inactive root object named "Templates" under which the
    // loaded templates live (so none of them wakes, runs or is found by Scene::Find), or null
    // before the first template is loaded.
    static GameObject* TemplateHolder(const Scene& scene);

private:
    LoadOptions options_;
};

}  // namespace rollover::engine
