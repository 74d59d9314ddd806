#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/UI/PointerUpHandler.h"
#include "Engine/UI/WidgetPressHandler.h"
#include "Pointing/HoldRepeat.h"

namespace rollover {

// On the undo button: while a press on it is held, undo repeats after a short delay and then
// faster, as HoldRepeat times it, and stops at the cube's start. The release still clicks the
// button as any press does, so a short tap is one undo as before.
class HoldToRewind : public engine::Component,
                     public engine::WidgetPressHandler,
                     public engine::PointerUpHandler {
public:
    void OnWidgetPressed() override { hold_.Press(); }
    void OnPointerUp() override { hold_.Release(); }

protected:
    void Update(float deltaTime) override;

private:
    HoldRepeat hold_;
};

}  // namespace rollover
