#pragma once

#include "Engine/Core/Subscription.h"
#include "Engine/Data/AuthoredEvent.h"
#include "Engine/Scene/Component.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/PlayerPrefKey.h"

namespace rollover {

// Ties one settings widget to a stored preference: shows the stored value (or the default) when
// it starts, follows every later write of its key made anywhere, and stores the widget's value
// when the derived binder saves. New values go on to the authored onChange, through which the
// level designer connects a control to, say, an audio player.
template <class T>
class InputBinder : public engine::Component {
public:
    // Authored.
    PlayerPrefKey key = PlayerPrefKey::LAST_CUBE;
    engine::AuthoredEvent<T> onChange;

protected:
    // Derived binders add their widget listeners after this, so that showing the stored value
    // neither stores it again nor raises onChange.
    void Start() override {
        ShowStored();
        prefSet_ = PlayerDataProvider::Get().OnSet.SubscribeScoped([this](PlayerPrefKey set) {
            if (set == key) {
                ShowStored();
            }
        });
    }

    virtual T DefaultValue() const = 0;
    virtual T ReadValue() const = 0;
    virtual void SetValue(T value) = 0;

    void Save() { PlayerDataProvider::Get().Set(key, ReadValue()); }

private:
    void ShowStored() { SetValue(PlayerDataProvider::Get().template Get<T>(key, DefaultValue())); }

    engine::Subscription prefSet_;
};

}  // namespace rollover
