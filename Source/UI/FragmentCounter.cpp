/*
 * Shows how many of the active cube's fragments are taken and celebrates each new one. Cube events
 * lead to HandleCubeLoaded, which subscribes to the fragments of a new cube and recounts; a
 * fragment's own event recounts too and, when it was taken, sends a gem flying to the counter,
 * which swells on arrival. The counts are shared through taken_ and total_, which Count writes and
 * Show turns into text, so a locale change needs only Show.
 */
#include "UI/FragmentCounter.h"

#include <cmath>
#include <numbers>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/Placeholder.h"
#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/CubeManager.h"
#include "Motion/Easing.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/Fragment.h"

namespace rollover {
namespace {

constexpr std::string_view kScreensTable = "Screens";
constexpr float kPopScale = 1.25f;
constexpr float kPopDuration = 0.25f;

}  // namespace

// An authored label wins; otherwise the one on the counter's own object is used, and with neither
// Show does nothing.
void FragmentCounter::Start() {
    if (!label) {
        label = gameObject().GetComponent<engine::TextLabel>();
    }
    CubeManager& cubes = CubeManager::Get();
    cubeSubscriptions_.push_back(
        cubes.OnCubeLoaded.SubscribeScoped(engine::Bind<&FragmentCounter::HandleCubeLoaded>(this)));
    // A new cube's fragments are counted once it has started; until then the last cube's count
    // would be wrong, so its fade-in shows the new one's.
    cubeSubscriptions_.push_back(
        cubes.StateProvider().OnState.SubscribeScoped([this](CubeState) { HandleCubeLoaded(); }));
    cubeSubscriptions_.push_back(
        engine::LocalizationService::Current().OnSelectedLocaleChanged.SubscribeScoped(
            [this](const engine::Locale&) { Show(); }));
}

// Runs on every cube state as well as on loading, so it subscribes anew only when the cube's
// object has changed. With no cube, lastCube_ may read null too once the old object is gone;
// leftover subscriptions then reveal that they still need clearing.
void FragmentCounter::HandleCubeLoaded() {
    const Cube* cube = CubeManager::Get().ActiveCube();
    engine::GameObject* object = cube ? &cube->gameObject() : nullptr;
    if (object != lastCube_.Get() || (object == nullptr && !fragmentSubscriptions_.empty())) {
        Follow(cube);
    }
    Count();
}

// Dropping the old subscriptions first keeps the previous cube's fragments from reaching this
// counter.
void FragmentCounter::Follow(const Cube* cube) {
    lastCube_ = cube ? &cube->gameObject() : nullptr;
    fragmentSubscriptions_.clear();
    if (cube) {
        for (Fragment* fragment : cube->gameObject().GetComponentsInChildren<Fragment>()) {
            const engine::Ref<Fragment> followed(fragment);
            fragmentSubscriptions_.push_back(
                fragment->OnTakenChanged.SubscribeScoped([this, followed](bool taken) {
                    if (const Fragment* alive = followed.Get()) {
                        HandleTakenChanged(*alive, taken);
                    }
                }));
        }
    }
}

// Counts afresh instead of adding or subtracting one, so undos and repeated events cannot make the
// numbers drift.
void FragmentCounter::Count() {
    taken_ = 0;
    total_ = 0;
    if (const engine::GameObject* cube = lastCube_.Get()) {
        for (const Fragment* fragment : cube->GetComponentsInChildren<Fragment>()) {
            total_ += 1;
            taken_ += fragment->Taken() ? 1 : 0;
        }
    }
    Show();
}

// The number changes at once, before the gem arrives; a fragment given back by an undo changes the
// number without any flight.
void FragmentCounter::HandleTakenChanged(const Fragment& fragment, bool taken) {
    Count();
    if (taken) {
        Fly(fragment);
    }
}

void FragmentCounter::Show() {
    engine::TextLabel* text = label.Get();
    if (!text) {
        return;
    }
    // A cube without fragments shows nothing; without this check 0 of 0 would count as complete
    // and show the "done" text.
    if (total_ == 0) {
        text->SetText("");
        return;
    }
    engine::LocalizationService& texts = engine::LocalizationService::Current();
    text->SetText(taken_ == total_
                      ? texts.GetLocalizedString(kScreensTable, "hud.fragments.done")
                      : engine::FillPlaceholders(texts.GetLocalizedString(kScreensTable, "hud.fragments"),
                                                 {{"taken", taken_}, {"total", total_}}));
}

void FragmentCounter::Fly(const Fragment& fragment) {
    const engine::GameObject* original = gem.Get();
    const engine::Camera* camera = engine::Camera::Main();
    engine::Transform* parent = transform().parent();
    const auto* area =
        parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The flight is decoration: with no gem, camera or parent rectangle to place it by, the
    // counter just swells.
    if (!original || !camera || !area) {
        Pop();
        return;
    }
    const engine::Float3 pixel = camera->WorldToScreenPoint(fragment.transform().position());
    // A fragment that is not in front of the camera has no usable screen point. Writing the test
    // as a negation also turns away a NaN depth.
    if (!(pixel.z > 0.0f) || !std::isfinite(pixel.x) || !std::isfinite(pixel.y)) {
        Pop();
        return;
    }
    // Start and end are both in the parent's local units, because the gem is cloned under the
    // counter's own parent.
    const engine::Float2 start = area->ScreenPointToLocal({pixel.x, pixel.y});
    const engine::Float3 end = transform().localPosition();
    engine::GameObject& flying = scene().Clone(*original, parent);
    // Lets the gem show even when the original is kept switched off as a template.
    flying.SetActive(true);
    const engine::Float3 from{start.x, start.y, end.z};
    flying.transform().SetLocalPosition(from);
    const engine::Ref<engine::GameObject> self(&gameObject());
    Tweener::Get()
        .Tween([&flying, from, end](float v) {
            // A little arc upwards on the way, as a thrown thing flies.
            const float lift = 120.0f * 4.0f * v * (1.0f - v);
            // The lift is zero at both ends and greatest halfway: 120 * 4 * 0.5 * 0.5 = 120 units.
            // Meanwhile the gem shrinks from full size to 1 - 0.4 = 0.6.
            flying.transform().SetLocalPosition(
                {from.x + (end.x - from.x) * v, from.y + (end.y - from.y) * v + lift, end.z});
            flying.transform().SetLocalScale(engine::Float3{1.0f, 1.0f, 1.0f} * (1.0f - 0.4f * v));
        })
        .SetDuration(flightDuration)
        .SetEasing(Easing::QUADRATIC_IN_OUT)
        .ExitAfterDestroy(&flying)
        .SetOnEnd([this, self, &flying] {
            scene().Destroy(flying);
            if (self.Get()) {
                Pop();
            }
        });
}

// The sine is 0 at the start, 1 halfway and 0 again at the end, so the scale runs 1, 1.25, 1. It
// is set from the fixed rest size and not from the current one, so overlapping pops do not add up,
// and the end callback restores exactly 1 whatever rounding left behind.
void FragmentCounter::Pop() {
    const engine::Float3 rest{1.0f, 1.0f, 1.0f};
    Tweener::Get()
        .Tween([this, rest](float v) {
            // Up and back down in one tween.
            const float swell = 1.0f + (kPopScale - 1.0f) * std::sin(v * std::numbers::pi_v<float>);
            transform().SetLocalScale(rest * swell);
        })
        .SetDuration(kPopDuration)
        .ExitAfterDestroy(&gameObject())
        .SetOnEnd([this, rest] { transform().SetLocalScale(rest); });
}

}  // namespace rollover
