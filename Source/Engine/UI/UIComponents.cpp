#include "Engine/UI/UIComponents.h"

#include "Engine/Data/Registration.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

void RegisterUIComponents() {
    Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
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
}

}  // namespace rollover::engine
