/*
 * Builds the cube templates in two phases. The first loop parses the cube files, builds a template
 * for each one that parses and notes it in a local list, gathering problems rather than stopping
 * at the first. Then either all that was built is destroyed and the problems are thrown, or the
 * objects and layouts are written into the worlds. The worlds are therefore left unchanged when a
 * cube file has errors.
 */
#include "Flow/WorldTemplates.h"

#include <optional>
#include <string>
#include <utility>

#include "Dialogue/Model/DialogueDocument.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/CubeTemplateBuilder.h"

namespace rollover {
namespace {

using engine::Diagnostic;

// The document's text once it reads as a dialogue; its problems otherwise.
std::optional<std::string> ReadDialogueText(const engine::ContentPath& dialogue,
                                            std::vector<Diagnostic>& problems) {
    const std::string name = dialogue.resolved.string();
    engine::TextFile read = engine::ReadTextFile(dialogue.resolved);
    if (!read.text) {
        problems.push_back({name, 0, 0, "cannot read the dialogue document"});
        return std::nullopt;
    }
    std::optional<std::string> text = std::move(read.text);
    try {
        // Run only as a check: the parsed document is dropped and the raw text is what the caller
        // gets.
        ReadDialogueDocument(*text, name);
    } catch (const engine::DataError& error) {
        problems.insert(problems.end(), error.diagnostics().begin(), error.diagnostics().end());
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::vector<Diagnostic> BuildCubeTemplates(std::vector<World>& worlds,
                                           CubeTemplateBuilder& builder) {
    std::vector<Diagnostic> problems;
    // Kept apart from problems, because a single entry there makes the whole build throw.
    std::vector<Diagnostic> dialogueProblems;
    struct Built {
        // Points into the caller's worlds, so their vectors must not grow while this list is in
        // use.
        CubeTemplate* cube;
        engine::GameObject* object;
        std::shared_ptr<const CubeLayout> layout;
    };
    std::vector<Built> built;
    for (World& world : worlds) {
        for (CubeTemplate& cube : world.cubes) {
            const CubeParseResult parsed = LoadCubeFile(cube.cube.resolved);
            problems.insert(problems.end(), parsed.errors.begin(), parsed.errors.end());
            // Goes on to the next cube, so that one run reports the errors of all the cube files.
            if (!parsed.Ok()) {
                continue;
            }
            std::optional<std::string> dialogue;
            if (!cube.dialogue.empty()) {
                dialogue = ReadDialogueText(cube.dialogue, dialogueProblems);
            }
            engine::GameObject& object = builder.Build(*parsed.layout);
            Cube* root = object.GetComponent<Cube>();
            // A cube with no dialogue and one whose document failed to read both get an empty
            // string.
            root->dialogueAsset = dialogue.value_or(std::string());
            root->videoClip = cube.video;
            // The layout is copied because parsed ends with this pass, while the template goes on
            // sharing it.
            built.push_back({&cube, &object, std::make_shared<const CubeLayout>(*parsed.layout)});
        }
    }
    if (!problems.empty()) {
        // Templates from good files go too: one bad cube file discards the whole set.
        for (const Built& made : built) {
            made.object->scene().Destroy(*made.object);
        }
        throw engine::DataError(std::move(problems));
    }
    for (const Built& made : built) {
        made.cube->templateObject = made.object;
        made.cube->layout = made.layout;
    }
    return dialogueProblems;
}

}  // namespace rollover
