#pragma once

#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"
#include "Flow/CubeState.h"

namespace rollover {

class Cube;
class CubeField;
class RollMove;
class Transparency;

// Everything that stands on a field: tiles, items and the player. It is authored below the
// field it starts on and fades through the Transparency on its own scene object.
class CubeEntity : public engine::Component {
public:
    // Seconds of every entity fade.
    static constexpr float FADE_DURATION = 0.35f;

    // False while the entity is gone from the puzzle (a vanished tile).
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The field the entity stands on; none for the player over an edge during an undo.
    CubeField* Field() const { return field_.Get(); }

    Transparency* GetTransparency() const { return transparency.Get(); }

    // Moves the entity below another field. Keeping the world pose suits an entity whose
    // animation has already carried it there; keeping the local pose lands it there at once.
    void ChangeField(CubeField& otherField, bool worldPositionStays);

    // A roll is made or undone; only the player reacts.
    virtual void OnMove(const std::shared_ptr<RollMove>& /*move*/) {}
    virtual void OnUndo(const std::shared_ptr<RollMove>& /*move*/) {}
    // Whether the entity bobs with a movable tile under it.
    virtual bool AbleToFloat() const = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetField(CubeField* field);

    // The active cube when the entity started.
    engine::Ref<Cube> cube;
    engine::Ref<Transparency> transparency;

private:
    // Where the entities' drop-in and rise-out with the cube's fades join.
    void HandleCubeState(CubeState /*state*/) {}

    bool visible_ = true;
    engine::Ref<CubeField> field_;
};

}  // namespace rollover
