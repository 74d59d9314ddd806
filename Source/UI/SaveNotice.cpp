/*
 * Polls the preference store each frame until it reports failing saves, then fades the notice in
 * and has a tween fade it out after showDuration.
 */
#include "UI/SaveNotice.h"

#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"

namespace rollover {

void SaveNotice::Awake() {
    transparency_ = gameObject().GetComponent<Transparency>();
}

void SaveNotice::Update(float /*deltaTime*/) {
    if (told_ || !engine::Platform::Current().preferences().SaveFailing()) {
        return;
    }
    // Set before the Transparency check, so an object without one stops polling too.
    told_ = true;
    Transparency* transparency = transparency_.Get();
    if (!transparency) {
        return;
    }
    transparency->FadeIn();
    // The callback looks the Ref up again, as the notice may be gone by then.
    engine::Ref<Transparency> shown = transparency_;
    Tweener::Get()
        .Tween()
        .SetDuration(showDuration)
        .ExitAfterDestroy(&gameObject())
        .SetOnEnd([shown] {
            if (Transparency* notice = shown.Get()) {
                notice->FadeOut();
            }
        });
}

}  // namespace rollover
