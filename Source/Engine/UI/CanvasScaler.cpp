#include "Engine/UI/CanvasScaler.h"

#include <algorithm>

#include "Engine/Input/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    const float reference = std::min(referenceResolution.x, referenceResolution.y);
    const auto screen = static_cast<float>(std::min(screenWidth, screenHeight));
    return reference > 0.0f && screen > 0.0f ? screen / reference : 1.0f;
}

Float2 CanvasScaler::SizeFor(int screenWidth, int screenHeight) const {
    const float scale = ScaleFor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale};
}

void CanvasScaler::LayOut(int screenWidth, int screenHeight) {
    const float scale = ScaleFor(screenWidth, screenHeight);
    Transform& own = transform();
    own.SetLocalScale({scale, scale, 1.0f});
    own.SetLocalPosition({0.0f, 0.0f, own.localPosition().z});
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) {
        rect->pivot = {0.0f, 0.0f};
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->size = SizeFor(screenWidth, screenHeight);
        rect->LayOutIn({});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    LayOutChildren(gameObject());
}

void CanvasScaler::Update(float /*deltaTime*/) {
    const Screen& screen = Screen::Current();
    LayOut(screen.width, screen.height);
}

void LayOutChildren(const GameObject& object) {
    const RectTransform* own = object.GetComponent<RectTransform>();
    const Rect parentRect = own ? own->rect() : Rect{};
    if (LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        group->ArrangeChildren();
    }
    for (const Transform* child : object.transform().children()) {
        GameObject& childObject = child->gameObject();
        if (RectTransform* rect = childObject.GetComponent<RectTransform>()) {
            rect->LayOutIn(parentRect);
        }
        LayOutChildren(childObject);
    }
}

}  // namespace rollover::engine
