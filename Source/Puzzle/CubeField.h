#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Puzzle/GridEntity.h"

namespace rollover {

class CubeFieldPlane;
class Item;
class Tile;

// One cell of a face. Holds its plane, at most one item and its tile in one of two slots: a
// movable tile floats, any other is fixed. Both are filled only when a movable tile has been
// dragged onto the field of a vanished fixed tile.
class CubeField : public GridEntity {
public:
    CubeFieldPlane* Plane() const { return plane_.Get(); }
    rollover::Tile* Tile() const { return tile_.Get(); }
    rollover::Tile* FloatingTile() const { return floatingTile_.Get(); }
    rollover::Item* Item() const { return item_.Get(); }

    // The tile every rule looks at: the floating one if there is one, else the fixed one.
    rollover::Tile* GetActiveTile() const;

    float CalcDistanceToCamera() const;

    // Moves the tile here from its field at once; an item stays where it is.
    void BringTile(rollover::Tile& tile);

protected:
    void Start() override;

private:
    // The drag side, in CubeFieldDragging.cpp.
    void SubscribeDragHandlers();
    void HandlePlaneMouseDown();
    void HandlePlaneMouseEnter();
    void HandleMouseUp();
    void HandleTileMoveStart();
    void HandleTileMoveStep();
    void HandleTileMoveEnd();
    bool IsEnterableForMovingTile() const;
    void UpdatePlane() const;

    void SetPlane(CubeFieldPlane* plane);
    void SetTile(rollover::Tile* tile);
    void SetFloatingTile(rollover::Tile* tile);
    void SetItem(rollover::Item* item);
    void UpdatePlaneInteractable() const;

    engine::Ref<CubeFieldPlane> plane_;
    engine::Ref<rollover::Tile> tile_;
    engine::Ref<rollover::Tile> floatingTile_;
    engine::Ref<rollover::Item> item_;
    std::vector<engine::Subscription> dragSubscriptions_;
};

}  // namespace rollover
