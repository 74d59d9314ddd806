#pragma once

#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "UI/Settings/InputBinder.h"

namespace rollover {

// A button that stores its authored value under its key when clicked (a language button of the
// settings stores its locale code under LANGUAGE). It shows nothing of the stored value.
class ButtonBinder : public InputBinder<std::string> {
public:
    // Authored: what a click stores.
    std::string value;
    engine::Ref<engine::Button> button;

protected:
    void Awake() override;
    std::string DefaultValue() const override { return "en"; }
    std::string ReadValue() const override { return value; }
    void SetValue(std::string /*value*/) override {}

private:
    void HandleOnClick();

    engine::Subscription click_;
};

}  // namespace rollover
