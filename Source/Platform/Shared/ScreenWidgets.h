#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Float2.h"
#include "Engine/Math/Rect.h"

namespace rollover::engine {
class GameObject;
class Scene;
class Selectable;
}  // namespace rollover::engine

namespace rollover::frontend {

// The screens' widgets as a person sees them: where each sits on screen and whether a press
// there reaches it. Positions are screen pixels from the lower left corner, y up, as the
// canvas lays them out for the platform's screen.

// The bounds of the object's RectTransform as the hierarchy places, turns and scales it; none
// without a RectTransform.
std::optional<engine::Rect> ScreenRectOf(const engine::GameObject& object);
// Where a person presses the object: the middle of its rectangle as placed (for a turned
// rectangle, the point its own middle lands on).
std::optional<engine::Float2> PressPointOf(const engine::GameObject& object);

// Whether a press at the widget's middle reaches it now: it is interactable on an active
// object, drawn, and no other widget lies over that point.
bool Pressable(const engine::Scene& scene, const engine::Selectable& widget);

// Every active object of the scene, depth first in child order (the order they are drawn in).
void ForEachActiveObject(const engine::Scene& scene,
                         const std::function<void(const engine::GameObject&)>& visit);

// The first widget on an active object of that name, if any.
engine::Selectable* FindWidget(const engine::Scene& scene, std::string_view name);

// Every widget a press can reach now, in hierarchy order (the order they are drawn in).
struct ShownWidget {
    std::string name;
    std::string kind;  // button, slider, toggle or widget
    engine::Rect rect;
    engine::Float2 pressPoint;
    std::string text;  // of the first active label on or below the widget's object
};
std::vector<ShownWidget> PressableWidgets(const engine::Scene& scene);

}  // namespace rollover::frontend
