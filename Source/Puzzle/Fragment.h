#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Puzzle/Item.h"

namespace rollover::engine {
class GameObject;
}

namespace rollover {

// The collectible of a cube: taken when the player first enters its field, given back when
// the undo reaches that entry, unless it is irreversible. A taken fragment is only invisible.
class Fragment : public Item {
public:
    // Authored: the effect cloned below the fragment when it is taken.
    engine::Ref<engine::GameObject> pickEffect;
    // Authored: undo does not give the fragment back.
    bool irreversible = false;

    bool Taken() const { return taken_; }
    // Raised when the fragment is taken or given back.
    engine::Event<bool> OnTakenChanged;

    void OnPlayerEnter() override;
    void OnPlayerEnterUndo() override;

protected:
    void Update(float deltaTime) override;

private:
    void SetTaken(bool taken);

    bool taken_ = false;
    float rotation = 0.0f;  // degrees about the local up
    // Entries of the player onto this field that are in effect; only the first one takes.
    int enterCount = 0;
};

}  // namespace rollover
