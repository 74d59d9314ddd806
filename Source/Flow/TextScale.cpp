/*
 * Hands the stored text size to the platform at the start and again when the preference is set.
 * Apply serves both paths, and Parse maps the stored text to a factor through the table of offered
 * sizes.
 */
#include "Flow/TextScale.h"

#include <array>
#include <string>

#include "Engine/Runtime/Platform.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {
namespace {

struct OfferedTextScale {
    std::string_view percent;
    float scale;
};
constexpr std::array<OfferedTextScale, 3> kOfferedTextScales{
    {{"100", 1.0f}, {"125", 1.25f}, {"150", TextScale::LARGEST}}};

}  // namespace

float TextScale::Parse(std::string_view stored) {
    for (const OfferedTextScale& offered : kOfferedTextScales) {
        // The text must match exactly: "125" gives 1.25, while "125%" falls through to 1.
        if (offered.percent == stored) {
            return offered.scale;
        }
    }
    return 1.0f;
}

void TextScale::Start() {
    PlayerDataProvider& preferences = PlayerDataProvider::Get();
    prefSet_ = preferences.OnSet.SubscribeScoped(engine::Bind<&TextScale::Apply>(this));
    // Called once by hand, so that the stored size applies without waiting for an OnSet event.
    Apply(PlayerPrefKey::TEXT_SCALE);
}

void TextScale::Apply(PlayerPrefKey key) {
    if (key != PlayerPrefKey::TEXT_SCALE) {
        return;
    }
    const std::string stored =
        PlayerDataProvider::Get().Get<std::string>(PlayerPrefKey::TEXT_SCALE, "100");
    engine::Platform::Current().SetTextScale(Parse(stored));
}

}  // namespace rollover
