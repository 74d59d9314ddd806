/*
 * Registers UIElement and CubeTitle with their authored fields, and UIElement's Enable and Disable
 * as methods callable by name.
 */
#include "UI/UIElementComponents.h"

#include "Engine/Data/Registration.h"
#include "Flow/StateNames.h"
#include "UI/CubeTitle.h"
#include "UI/UIElement.h"

namespace rollover {

// Names each value of WhileWon for the whileWon field below; a value added to the enum needs its
// entry here.
ROLLOVER_ENUM_NAMES(WhileWon, SHOWN, HIDDEN, ONLY)

void RegisterUIElementComponents() {
    engine::Register<UIElement>("UIElement")
        .Field("cubeStates", &UIElement::cubeStates)
        .Field("gameStates", &UIElement::gameStates)
        .Field("disabledAlpha", &UIElement::disabledAlpha)
        .Field("changeStateOnClick", &UIElement::changeStateOnClick)
        .Field("targetState", &UIElement::targetState)
        .Field("whileWon", &UIElement::whileWon)
        .Method("Enable", &UIElement::Enable)
        .Method("Disable", &UIElement::Disable);
    // Follows UIElement, which it names as its base.
    engine::Register<CubeTitle>("CubeTitle")
        .Base<UIElement>()
        .Field("topOffsetY", &CubeTitle::topOffsetY);
}

}  // namespace rollover
