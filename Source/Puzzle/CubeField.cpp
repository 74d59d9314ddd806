/*
 * Collects a field's plane, item and tile from its child objects at the start, and later hands
 * tiles from one field to another. Each tile sits in the floating or the fixed slot according to
 * its movable flag, and the plane answers the pointer by whether the floating slot is filled.
 */
#include "Puzzle/CubeField.h"

#include "Controls/GameCamera.h"
#include "Engine/Scene/GameObject.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/Item.h"
#include "Puzzle/Tile.h"

namespace rollover {

void CubeField::Start() {
    SetItem(gameObject().GetComponentInChildren<rollover::Item>());
    // The plane must be known before the drag handlers are subscribed, as they attach to its
    // emitter, and the tile slots must be filled before the plane's interactability is worked out
    // from them.
    SetPlane(gameObject().GetComponentInChildren<CubeFieldPlane>());
    rollover::Tile* found = gameObject().GetComponentInChildren<rollover::Tile>();
    if (found && found->movable) {
        SetFloatingTile(found);
    } else {
        SetTile(found);
    }
    SubscribeDragHandlers();
    UpdatePlaneInteractable();
}

rollover::Tile* CubeField::GetActiveTile() const {
    if (rollover::Tile* floating = FloatingTile()) {
        return floating;
    }
    return Tile();
}

float CubeField::CalcDistanceToCamera() const {
    return engine::Float3::Distance(transform().position(),
                                    GameCamera::Get().transform().position());
}

void CubeField::BringTile(rollover::Tile& tile) {
    // Read before ChangeField, which makes this field the tile's own.
    CubeField* source = tile.Field();
    if (tile.movable) {
        if (source) {
            if (CubeFieldPlane* plane = source->Plane()) {
                plane->SetInteractable(true);
            }
            // Emptying the old slot keeps two fields from naming the same tile.
            source->SetFloatingTile(nullptr);
        }
        tile.ChangeField(*this, false);
        SetFloatingTile(&tile);
        if (CubeFieldPlane* plane = Plane()) {
            plane->SetInteractable(true);
        }
    } else {
        if (source) {
            source->SetTile(nullptr);
        }
        tile.ChangeField(*this, false);
        SetTile(&tile);
    }
}

void CubeField::UpdatePlaneInteractable() const {
    if (CubeFieldPlane* plane = Plane()) {
        plane->SetInteractable(FloatingTile() != nullptr);
    }
}

void CubeField::SetPlane(CubeFieldPlane* plane) {
    plane_ = plane;
}

void CubeField::SetTile(rollover::Tile* tile) {
    tile_ = tile;
}

void CubeField::SetFloatingTile(rollover::Tile* tile) {
    floatingTile_ = tile;
}

void CubeField::SetItem(rollover::Item* item) {
    item_ = item;
}

}  // namespace rollover
