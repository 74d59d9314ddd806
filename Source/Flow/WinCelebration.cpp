/*
 * Answers the cube manager's OnWin with tweens fitted into its celebration time. HandleWin chooses
 * the parts; Hop and FlyFragments set up their tweens and return, so the lambdas capture values
 * and scene objects but never this component. The player itself is moved and put back at the end,
 * while the fragments stay where they are and temporary copies fly in their place.
 */
#include "Flow/WinCelebration.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Flow/CubeManager.h"
#include "Flow/ReducedMotion.h"
#include "Motion/Easing.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/FinishTile.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/Player.h"

namespace rollover {
namespace {

// Shares of the celebration: the hop, and each fragment's flight, which start one after
// another so that they arrive as a stream.
constexpr float kHopShare = 0.85f;
constexpr float kFlightShare = 0.55f;
// In seconds, unlike the two shares above: it is not multiplied by the duration.
constexpr float kFlightStagger = 0.06f;

}  // namespace

void WinCelebration::Start() {
    win_ = CubeManager::Get().OnWin.SubscribeScoped(engine::Bind<&WinCelebration::HandleWin>(this));
}

void WinCelebration::HandleWin() {
    const CubeManager& cubes = CubeManager::Get();
    Cube* cube = cubes.ActiveCube();
    const float duration = cubes.CelebrationSeconds();
    // Without a cube there is nothing to animate, and without a positive duration no time to do it
    // in.
    if (!cube || duration <= 0.0f) {
        return;
    }
    // With motion reduced the finish tile's own glow is the celebration: nothing hops or flies.
    const bool moving = !reduced_motion::On();
    if (Player* player = cube->Player(); moving && player && player->Alive()) {
        Hop(*player, duration * kHopShare);
    }
    // Looked up apart from the player, so that the finish celebrates even when the hop is left
    // out.
    if (FinishTile* finish = cube->gameObject().GetComponentInChildren<FinishTile>()) {
        finish->Celebrate();
        if (moving) {
            FlyFragments(*cube, *finish, duration);
        }
    }
}

void WinCelebration::Hop(Player& player, float duration) const {
    const CubeField* field = player.Field();
    engine::Transform& body = player.transform();
    const engine::Float3 normal = field ? field->Normal() : body.up();
    const engine::Float3 start = body.position();
    const engine::Rotation turn = body.rotation();
    // A local copy, so that the lambda captures the number and not this.
    const float height = hopHeight;
    Tweener::Get()
        .Tween([&body, normal, start, turn, height](float v) {
            // A parabola, 0 at both ends and highest at v = 0.5, where 4 * 0.5 * 0.5 = 1 gives the
            // full height.
            const float lift = height * 4.0f * v * (1.0f - v);
            body.SetPosition(start + normal * lift);
            // Computed from the starting rotation at each step rather than added to the last one,
            // so that no error builds up and v = 1 makes exactly one turn.
            body.SetRotation(engine::Rotation::AngleAxis(360.0f * v, normal) * turn);
        })
        .SetDuration(duration)
        .SetEasing(Easing::QUADRATIC_IN_OUT)
        .ExitAfterDestroy(&player.gameObject())
        .SetOnEnd([&body, start, turn] {
            // Restores the exact starting pose, without rounding left over from the last step.
            body.SetPosition(start);
            body.SetRotation(turn);
        });
}

void WinCelebration::FlyFragments(Cube& cube, const FinishTile& finish, float duration) const {
    const CubeField* finishField = finish.Field();
    const engine::Float3 up = finishField ? finishField->Normal() : finish.transform().up();
    const engine::Float3 target = finish.transform().position() + up * beamHeight;
    const float flight = duration * kFlightShare;
    int order = 0;
    for (const Fragment* fragment : cube.gameObject().GetComponentsInChildren<Fragment>()) {
        const auto* look = fragment->gameObject().GetComponent<engine::MeshRenderer>();
        // Skipped before order is advanced, so that untaken fragments leave no gaps in the stream.
        if (!fragment->Taken() || !look) {
            continue;
        }
        engine::GameObject& gem = scene().CreateObject("Celebration Gem", &cube.transform());
        auto& drawn = gem.AddComponent<engine::MeshRenderer>();
        drawn.SetMesh(look->mesh());
        drawn.SetSharedMaterial(look->sharedMaterial());
        const engine::Float3 from = fragment->transform().position();
        const engine::Float3 scale = fragment->transform().localScale();
        gem.transform().SetPosition(from);
        gem.transform().SetLocalScale(scale);
        // Capped so that the last flight still ends within the duration. For 2 s a flight takes
        // 1.1 s, which leaves 0.9 s for delays: the gems start at 0, 0.06, 0.12 and so on, and
        // from the sixteenth on they start together at 0.9 s.
        const float delay =
            std::min(kFlightStagger * static_cast<float>(order++), duration - flight);
        const engine::Ref<engine::MeshRenderer> renderer(&drawn);
        const float alpha = drawn.material().color.a;  // its own material: the fade is its own
        Tweener::Get()
            .Tween([&gem, renderer, from, target, up, scale, alpha](float v) {
                // Up and over into the beams, shrinking into them at the end.
                const float arc = 4.0f * v * (1.0f - v);
                // A straight line to the target plus an arc that rises one world unit along up at
                // v = 0.5.
                gem.transform().SetPosition(from + (target - from) * v + up * arc);
                // Ends at 1 - 0.6 = 0.4 of the starting size.
                gem.transform().SetLocalScale(scale * (1.0f - 0.6f * v));
                gem.transform().SetLocalEulerAngles({0.0f, 540.0f * v, 0.0f});
                if (engine::MeshRenderer* shown = renderer.Get()) {
                    // Stays at the full alpha until v = 0.75, then falls to 0: at v = 0.9 the
                    // factor is 0.4.
                    shown->material().color.a = alpha * std::min(1.0f, 4.0f * (1.0f - v));
                }
            })
            .SetDuration(flight)
            .SetDelay(std::max(delay, 0.0f))
            .SetEasing(Easing::QUADRATIC_IN)
            .ExitAfterDestroy(&gem)
            .SetOnEnd([&gem] { gem.scene().Destroy(gem); });
    }
}

}  // namespace rollover
