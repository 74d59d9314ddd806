/*
 * Deactivates its object as it awakes on a platform that cannot vibrate.
 */
#include "UI/ShownWhereVibrates.h"

#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {

void ShownWhereVibrates::Awake() {
    if (!engine::Platform::Current().canVibrate()) {
        gameObject().SetActive(false);
    }
}

}  // namespace rollover
