#include "UI/HoldToRewind.h"

#include "Engine/Input/Input.h"
#include "Engine/Runtime/Platform.h"
#include "Flow/PlayCommand.h"

namespace rollover {

void HoldToRewind::Update(float deltaTime) {
    // A release this object did not hear of (it was inactive then) ends the hold as well.
    if (!engine::Platform::Current().input().GetMouseButton()) {
        hold_.Release();
    }
    if (!hold_.Advance(deltaTime)) {
        return;
    }
    WhenPlayable([](InputEvents& events, const Cube& cube) {
        if (cube.CanRestart()) {
            events.Undo();
        }
    });
}

}  // namespace rollover
