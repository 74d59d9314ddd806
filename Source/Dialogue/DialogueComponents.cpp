#include "Dialogue/DialogueComponents.h"

#include "Dialogue/DialogueTextRenderer.h"
#include "Engine/Data/Registration.h"

namespace rollover {

void RegisterDialogueComponents() {
    engine::Register<DialogueTextRenderer>("DialogueTextRenderer")
        .Field("speed", &DialogueTextRenderer::speed)
        .Method("RenderText", &DialogueTextRenderer::RenderText);
}

}  // namespace rollover
