#include "Platform/Desktop/DesktopTrace.h"

#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Presentation/Arrow.h"
#include "Presentation/InputEvents.h"
#include "Presentation/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Player.h"

namespace rollover::desktop {

using nlohmann::ordered_json;

void DesktopTrace::Line(std::string_view event, ordered_json fields) {
    ordered_json line;
    line["t"] = std::round(clock_() * 1000.0) / 1000.0;
    line["event"] = event;
    for (auto& [key, value] : fields.items()) {
        line[key] = std::move(value);
    }
    out_ << line.dump() << '\n' << std::flush;
}

void DesktopTrace::Attach(InputEvents& input) {
    roll_ = input.OnRollMove.SubscribeScoped([this](engine::Int3 shift) {
        Line("roll", {{"shift", {shift.x, shift.y, shift.z}}});
    });
    undo_ = input.OnUndo.SubscribeScoped([this] { Line("undo"); });
    moveEnd_ = input.OnMoveEnd.SubscribeScoped([this] { MoveEnded(); });
}

void DesktopTrace::MoveEnded() {
    const CubeManager* cubes = CubeManager::TryGet();
    const Cube* cube = cubes ? cubes->ActiveCube() : nullptr;
    const Player* player = cube ? cube->Player() : nullptr;
    const CubeField* field = player ? player->Field() : nullptr;
    if (!field) {
        return;
    }
    const engine::Int3 at = field->Position();
    Line("player", {{"position", {at.x, at.y, at.z}}, {"alive", player->Alive()}});
}

void DesktopTrace::Frame(const engine::Scene& scene, const ToWindow& toWindow) {
    ordered_json arrows = ordered_json::array();
    for (const engine::GameObject* root : scene.RootObjects()) {
        for (const Arrow* arrow : root->GetComponentsInChildren<Arrow>()) {
            const engine::Float3 at = arrow->transform().position();
            const engine::Float2 window = toWindow({at.x, at.y});
            const Transparency* transparency = arrow->GetTransparency();
            const bool seen = !transparency || transparency->CombinedAlpha() > 0.0f;
            arrows.push_back({{"name", arrow->gameObject().name()},
                              {"shown", arrow->interactable && seen},
                              {"x", std::lround(window.x)},
                              {"y", std::lround(window.y)}});
        }
    }
    std::string now = arrows.dump();
    if (now != lastArrows_) {
        lastArrows_ = std::move(now);
        Line("arrows", {{"arrows", std::move(arrows)}});
    }
}

}  // namespace rollover::desktop
