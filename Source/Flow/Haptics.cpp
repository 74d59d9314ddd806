/*
 * Sends buzzes to the platform's motor, each only after Enabled has agreed.
 */
#include "Flow/Haptics.h"

#include "Engine/Runtime/Platform.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover::haptics {

bool Enabled() {
    // Without a provider the setting counts as on, the same default as for a value never stored.
    const PlayerDataProvider* preferences = PlayerDataProvider::TryGet();
    return engine::Platform::Current().canVibrate() &&
           (!preferences || preferences->Get<bool>(PlayerPrefKey::HAPTICS, true));
}

void Tick() {
    if (Enabled()) {
        engine::Platform::Current().Vibrate({kTickMs});
    }
}

void DoubleTick() {
    if (Enabled()) {
        engine::Platform::Current().Vibrate({kTickMs, kDoublePauseMs, kTickMs});
    }
}

}  // namespace rollover::haptics
