#pragma once

#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Puzzle/CubeState.h"

namespace rollover {

class Cube;
class CubeField;
class RollMove;
class Transparency;
class Tween;

// Everything that stands on a field: tiles, items and the player. It is authored below the
// field it starts on and fades through the Transparency on its own scene object. With the
// cube's fades it drops onto its field and rises off it again, the nearest to the camera
// first; while present, tiles and items on a movable tile's field bob.
class CubeEntity : public engine::Component {
public:
    // Seconds of every entity fade, and of the drop and the rise.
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
    // Derived frame hooks run this one first.
    void Update(float deltaTime) override;

    void SetField(CubeField* field);

    // The active cube when the entity started.
    engine::Ref<Cube> cube;
    engine::Ref<Transparency> transparency;

private:
    void HandleCubeState(CubeState state);
    void Intro();
    void Outro();
    // Down from one unit above the entity's place onto it; reversed, up off it.
    Tween& IntroTween();
    // Seconds to wait, by the field's distance from the camera: the nearest go first.
    float Delay() const;
    // The seconds of its fade: FADE_DURATION, or the cube's own fade where that is shorter
    // (with motion reduced).
    static float FadeSeconds();
    // The tile of this entity's field is being dragged.
    bool IsPicked() const;
    void UpdatePositionY();

    bool visible_ = true;
    engine::Ref<CubeField> field_;
    engine::Subscription cubeState_;

    float time = 0.0f;     // seconds of bobbing; runs only while present and able to float
    float y = 0.0f;        // lift above the field
    bool present = false;  // dropped in and not yet leaving
};

}  // namespace rollover
