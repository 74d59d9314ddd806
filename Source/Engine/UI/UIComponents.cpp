/*
 * Describes each UI component to the data layer as a list of named fields, so that scenes and
 * clones can carry its state. Plain fields are given as member pointers; values that are private
 * or need work when set are given as a getter and a setter.
 */
#include "Engine/UI/UIComponents.h"

#include "Engine/Data/Registration.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/GridLayout.h"
#include "Engine/UI/LocalizedText.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/VerticalLayout.h"

namespace rollover::engine {

ROLLOVER_ENUM_NAMES(GridCorner, UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT)

void RegisterUIComponents() {
    // The strings name the fields in stored data independently of the C++ members, so changing a
    // string affects existing data while renaming a member does not.
    Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    Register<LocalizedText>("LocalizedText")
        .Field("table", &LocalizedText::table)
        .Field("key", &LocalizedText::key);
    // The two layout values keep a clone's anchored position right: with a local x of 50 and a
    // reference x of 40 it is 10, but a clone starting from a zero reference would report 50.
    Register<RectTransform>("RectTransform")
        .Field("size", &RectTransform::size)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("layoutAnchorReference", &RectTransform::layoutAnchorReference,
               &RectTransform::SetLayoutAnchorReference)
        .Field("layoutAnchorSpan", &RectTransform::layoutAnchorSpan,
               &RectTransform::SetLayoutAnchorSpan);
    Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution);
    Register<GridLayout>("GridLayout")
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("startCorner", &GridLayout::startCorner)
        .Field("centerCells", &GridLayout::centerCells);
    // The setter of value clamps to the limits and moves the fill and handle as they are when it
    // runs, so value depends on those four fields: under the default limits of 0 and 1, a stored 5
    // would become 1.
    Register<Slider>("Slider")
        .Field("interactable", &Slider::interactable)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged);
    // Setting isOn also shows or hides the graphic, so it relies on graphic being set already, and
    // it raises no change events.
    Register<Toggle>("Toggle")
        .Field("interactable", &Toggle::interactable)
        .Field("graphic", &Toggle::graphic)
        .Field("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("onClick", &Toggle::onClick);
    Register<VerticalLayout>("VerticalLayout")
        .Field("spacing", &VerticalLayout::spacing)
        .Field("padding", &VerticalLayout::padding)
        .Field("alignBottom", &VerticalLayout::alignBottom);
}

}  // namespace rollover::engine
