/*
 * Arranges the column in two passes: each child is first laid out in this object's rectangle,
 * which settles its size and horizontal place, and then a running top edge moves down the column
 * and sets each child's local y. The sizes must be settled first because both the bottom alignment
 * and the steps between children use them.
 */
#include "Engine/UI/VerticalLayout.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

std::vector<RectTransform*> VerticalLayout::Stacked() const {
    std::vector<RectTransform*> stacked;
    for (const Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        RectTransform* rect = object.GetComponent<RectTransform>();
        // Asks for the child's own active flag, so a column under an inactive parent can still be
        // arranged.
        if (rect && object.activeSelf() && !object.IsDestroyRequested()) {
            stacked.push_back(rect);
        }
    }
    return stacked;
}

void VerticalLayout::ArrangeChildren() {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    const Rect area = own->rect();
    const std::vector<RectTransform*> stacked = Stacked();
    for (RectTransform* rect : stacked) {
        rect->LayOutIn(area);  // stretching children take their width first
    }
    float top = area.yMax() - padding;
    if (alignBottom) {
        float height = 0.0f;
        for (const RectTransform* rect : stacked) {
            // Counts one gap too many, which is taken off below: two children of height 30 with
            // spacing 10 sum to 80, and the column is 70 high.
            height += rect->rect().height + spacing;
        }
        top = area.y + padding + (stacked.empty() ? 0.0f : height - spacing);
    }
    for (RectTransform* rect : stacked) {
        // For top 100, height 40 and a centred pivot, yMax is 20 and the child goes to y 80; with
        // spacing 10 the next top is 50.
        const Rect placed = rect->rect();
        Transform& moved = rect->transform();
        const Float3 local = moved.localPosition();
        // The pivot sits placed.yMax() below the child's top edge.
        moved.SetLocalPosition({local.x, top - placed.yMax(), local.z});
        top -= placed.height + spacing;
    }
}

}  // namespace rollover::engine
