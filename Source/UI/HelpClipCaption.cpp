/*
 * Updates the caption each time the Transparency on its object reports Visible, so it follows
 * whichever cube is active then. Without a cube, a clip name or a LocalizedText, the previous text
 * stays.
 */
#include "UI/HelpClipCaption.h"

#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Puzzle/Cube.h"

namespace rollover {

void HelpClipCaption::Start() {
    text_ = gameObject().GetComponent<engine::LocalizedText>();
    if (Transparency* own = gameObject().GetComponent<Transparency>()) {
        visible_ =
            own->Visible.SubscribeScoped(engine::Bind<&HelpClipCaption::HandleVisible>(this));
    }
}

void HelpClipCaption::HandleVisible() {
    engine::LocalizedText* text = text_.Get();
    const Cube* cube = CubeManager::Get().ActiveCube();
    if (!text || !cube || cube->videoClip.empty()) {
        return;
    }
    // A clip named "roll" is looked up as "help.roll".
    text->key = std::string(kKeyPrefix) + cube->videoClip;
    text->Refresh();
}

}  // namespace rollover
