#include "Engine/UI/VerticalLayout.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

void VerticalLayout::Arrange() {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    const Rect area = own->rect();
    float top = area.yMax() - paddingTop;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect || !object.activeSelf() || object.IsDestroyRequested()) {
            continue;
        }
        rect->LayOutIn(area);
        const Rect placed = rect->rect();
        const Float3 local = child->localPosition();
        // The pivot sits placed.yMax() below the child's top edge.
        child->SetLocalPosition({local.x, top - placed.yMax(), local.z});
        top -= placed.height + spacing;
    }
}

void VerticalLayout::Update(float /*deltaTime*/) {
    Arrange();
}

}  // namespace rollover::engine
