/*
 * Ties the control components to the names that scene data uses for them. Each chain pairs a
 * string with a member pointer: the string is what the data spells, so changing one means changing
 * the data too, while renaming the member leaves the data valid. Members without a Field entry
 * keep their default initialisers until code sets them.
 */
#include "Controls/CameraAndArrowComponents.h"

#include "Controls/Arrow.h"
#include "Controls/ArrowPlane.h"
#include "Controls/ArrowPlaneCube.h"
#include "Controls/CubeCamera.h"
#include "Controls/GameCamera.h"
#include "Controls/KeyboardMenus.h"
#include "Controls/KeyboardPlay.h"
#include "Controls/SwipeToRoll.h"
#include "Engine/Data/Registration.h"
#include "Flow/StateNames.h"
#include "Motion/LinkedTransparency.h"
#include "UI/UIElement.h"
#include "UI/UIElementComponents.h"

namespace rollover {

void RegisterCameraAndArrowComponents() {
    // camera and gameState have no entry: Start finds the one and HandleGameState sets the other.
    engine::Register<GameCamera>("GameCamera")
        .Field("xRot", &GameCamera::xRot)
        .Field("yRot", &GameCamera::yRot)
        .Field("playingStates", &GameCamera::playingStates)
        .Field("idleStates", &GameCamera::idleStates)
        .Field("target", &GameCamera::target)
        .Field("corner", &GameCamera::corner)
        .Field("offset", &GameCamera::offset)
        .Field("landscapeDrop", &GameCamera::landscapeDrop);
    engine::Register<CubeCamera>("CubeCamera")
        .Field("size", &CubeCamera::size)
        .Field("minHalfHeight", &CubeCamera::minHalfHeight)
        .Field("growthPerField", &CubeCamera::growthPerField);

    // Comes before ArrowPlane, which names UIElement as its base.
    RegisterUIElementComponents();
    engine::Register<ArrowPlane>("ArrowPlane").Base<UIElement>();
    // The arrow's click control calls OnClick.
    engine::Register<Arrow>("Arrow")
        .Field("x", &Arrow::x)
        .Field("y", &Arrow::y)
        .Method("OnClick", &Arrow::OnClick);
    engine::Register<ArrowPlaneCube>("ArrowPlaneCube");
    engine::Register<LinkedTransparency>("LinkedTransparency")
        .Field("source", &LinkedTransparency::source);
    engine::Register<KeyboardPlay>("KeyboardPlay");
    engine::Register<KeyboardMenus>("KeyboardMenus")
        .Field("defaultButton", &KeyboardMenus::defaultButton);
    engine::Register<SwipeToRoll>("SwipeToRoll");
}

}  // namespace rollover
