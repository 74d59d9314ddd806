#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Math/Int3.h"
#include "Engine/Scene/Component.h"
#include "Flow/GameState.h"

namespace rollover {

class Tile;
class Transparency;

// One of the four roll buttons. Its (x, y) is a step in the plane of the player's field, turned
// into a grid shift through the field's rotation; it is shown only where that step lands on an
// existing tile, and its click rolls the player while the cube is present.
class Arrow : public engine::Component {
public:
    // Found on waking: the Transparency on the same object.
    engine::Ref<Transparency> transparency;
    // Authored: the step along the player field's local x and local z axes.
    int x = 0;
    int y = 0;
    // Whether a click rolls; the arrow sets it itself.
    bool interactable = false;

    // Called by the arrow's authored click control.
    void OnClick();
    // The tile the player lands on when rolling one step along the field-local (x, y), around
    // the edge where the step leaves the face; none when there is no such tile or no player.
    Tile* GetTileAfterMove(int directionX, int directionY) const;
    Transparency* GetTransparency() const { return transparency.Get(); }
    // This arrow's grid shift on the player's field; zero when the player stands on none.
    engine::Int3 GetVector3() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void UpdateVisibility();
    void Hide();
    void StopInteraction() { interactable = false; }
    void HandleGameStateEnter(GameState state);

    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace rollover
