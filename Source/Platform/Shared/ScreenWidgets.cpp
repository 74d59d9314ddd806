/*
 * Works out where the scene's widgets sit on screen and which of them a press would reach. The
 * listing walks the active objects down from each root, asks the UI event system which widget lies
 * at each candidate's own middle, and keeps the candidate only when the answer is that same
 * widget. Nothing is cached, so each call reads the scene as it stands at that moment.
 */
#include "Platform/Shared/ScreenWidgets.h"

#include <algorithm>
#include <array>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIEventSystem.h"

namespace rollover::frontend {
namespace {

using engine::Float2;
using engine::GameObject;
using engine::Selectable;

std::string KindOf(const Selectable& widget) {
    if (dynamic_cast<const engine::Button*>(&widget)) {
        return "button";
    }
    if (dynamic_cast<const engine::Slider*>(&widget)) {
        return "slider";
    }
    if (dynamic_cast<const engine::Toggle*>(&widget)) {
        return "toggle";
    }
    return "widget";
}

// Visits an object before its children; an inactive object ends the walk for its whole subtree.
void EachActiveBelow(const GameObject& object,
                     const std::function<void(const GameObject&)>& visit) {
    if (!object.activeInHierarchy()) {
        return;
    }
    visit(object);
    for (const engine::Transform* child : object.transform().children()) {
        EachActiveBelow(child->gameObject(), visit);
    }
}

std::string LabelOf(const GameObject& object) {
    const auto* label = object.GetComponentInChildren<engine::TextLabel>();
    return label ? label->text() : std::string();
}

}  // namespace

std::optional<engine::Rect> ScreenRectOf(const GameObject& object) {
    const auto* rectTransform = object.GetComponent<engine::RectTransform>();
    if (!rectTransform) {
        return std::nullopt;
    }
    const std::array<Float2, 4> corners = rectTransform->ScreenCorners();
    // The corners of a turned rectangle are not its extremes in any fixed order, so the bounds
    // grow over all four: (2, 0), (4, 2), (2, 4) and (0, 2) give a rectangle at (0, 0), 4 wide and
    // 4 high.
    Float2 low = corners[0];
    Float2 high = corners[0];
    for (const Float2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

std::optional<Float2> PressPointOf(const GameObject& object) {
    const auto* rectTransform = object.GetComponent<engine::RectTransform>();
    if (!rectTransform) {
        return std::nullopt;
    }
    return rectTransform->ScreenCenter();
}

bool Pressable(const engine::Scene& scene, const Selectable& widget) {
    if (!widget.IsInteractable()) {
        return false;
    }
    const std::optional<Float2> at = PressPointOf(widget.gameObject());
    // Without a RectTransform there is no point to press, and the lookup is skipped. Comparing
    // addresses rejects both another widget on top and no widget at all.
    return at && engine::UIEventSystem::WidgetAt(scene, *at) == &widget;
}

Selectable* FindWidget(const engine::Scene& scene, std::string_view name) {
    const GameObject* object = scene.Find(name);
    // Null both when no object is found and when the one found carries no Selectable.
    return object ? object->GetComponent<Selectable>() : nullptr;
}

void ForEachActiveObject(const engine::Scene& scene,
                         const std::function<void(const GameObject&)>& visit) {
    for (const GameObject* root : scene.RootObjects()) {
        EachActiveBelow(*root, visit);
    }
}

std::vector<ShownWidget> PressableWidgets(const engine::Scene& scene) {
    std::vector<ShownWidget> shown;
    ForEachActiveObject(scene, [&](const GameObject& object) {
        const Selectable* widget = object.GetComponent<Selectable>();
        if (widget && Pressable(scene, *widget)) {
            // Both optionals hold a value here: Pressable has just got a press point, which needs
            // the same RectTransform as the bounds.
            shown.push_back({object.name(), KindOf(*widget), *ScreenRectOf(object),
                             *PressPointOf(object), LabelOf(object)});
        }
    });
    return shown;
}

}  // namespace rollover::frontend
