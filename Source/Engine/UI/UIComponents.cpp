#include "Engine/UI/UIComponents.h"

#include "Engine/Data/Registration.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

void RegisterUIComponents() {
    Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    Register<RectTransform>("RectTransform")
        .Field("size", &RectTransform::size)
        .Field("pivot", &RectTransform::pivot);
}

}  // namespace rollover::engine
