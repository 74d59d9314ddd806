/*
 * Switches a field's plane on and off for the pointer and colours it during a drag. Pointer state
 * and looks are separate: one method sets the emitter and collider, the others touch only the
 * Transparency, so callers set both as needed. Awake gathers the three components, and a missing
 * one is simply skipped.
 */
#include "Puzzle/CubeFieldPlane.h"

#include "Engine/Math/Rgba.h"
#include "Engine/Scene/GameObject.h"
#include "Motion/Transparency.h"
#include "Pointing/MouseEventsEmitter.h"

namespace rollover {
namespace {

// Strong green marks the dragged tile's field, faint grey the fields it may enter.
constexpr engine::Rgba kMovingTileColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr float kMovingTileAlpha = 0.8f;
constexpr engine::Rgba kAdjacentColor{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kAdjacentAlpha = 0.3f;

}  // namespace

void CubeFieldPlane::Awake() {
    SetMouseEventsEmitter(gameObject().GetComponent<rollover::MouseEventsEmitter>());
    collider = gameObject().GetComponent<engine::Collider>();
    transparency = gameObject().GetComponent<Transparency>();
}

void CubeFieldPlane::SetInteractable(bool interactable) {
    if (rollover::MouseEventsEmitter* emitter = MouseEventsEmitter()) {
        emitter->SetEnabled(interactable);
    }
    if (engine::Collider* own = collider.Get()) {
        own->SetEnabled(interactable);
    }
}

bool CubeFieldPlane::IsInteractable() const {
    const rollover::MouseEventsEmitter* emitter = MouseEventsEmitter();
    const engine::Collider* own = collider.Get();
    // Both parts must exist and be enabled; a plane lacking either one counts as not interactable.
    return emitter && emitter->enabled() && own && own->enabled();
}

void CubeFieldPlane::SetOnMovingTile() {
    if (Transparency* own = transparency.Get()) {
        own->SetColor(kMovingTileColor, true);
        own->ChangeSecondaryAlpha(kMovingTileAlpha);
        own->FadeIn();
    }
}

void CubeFieldPlane::SetOnAdjacent() {
    if (Transparency* own = transparency.Get()) {
        own->SetColor(kAdjacentColor, true);
        own->ChangeSecondaryAlpha(kAdjacentAlpha);
        own->FadeIn();
    }
}

void CubeFieldPlane::Hide() {
    if (Transparency* own = transparency.Get()) {
        // Only the looks go: a hidden plane can still take a press, which lets a movable tile be
        // picked up while nothing is lit.
        own->FadeOut();
    }
}

}  // namespace rollover
