/*
 * Multiplies four alpha factors per object, writes the product into the colour bindings and hands
 * the alpha chain to child Transparencies. Awake collects bindings, children and the parent's
 * alpha; Start then applies startAlpha. Later changes through SetAlpha, the fades or
 * ChangeSecondaryAlpha lead to UpdateAlpha, which raises the visibility events and recurses
 * downwards.
 */
#include "Motion/Transparency.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Motion/Tweener.h"

namespace rollover {

using engine::Ref;
using engine::Rgba;

template <class SubscribeFn>
auto Transparency::StartAwareEvent::SubscribeAndCatchUp(engine::Handler<> handler,
                                                        SubscribeFn subscribe) {
    const engine::Handler<> immediate = handler;
    auto result = subscribe(std::move(handler));
    // The flag is held by reference and read at this call; a handler subscribed before Start is
    // reached by the raised event instead.
    if (triggeredOnStart_) {
        immediate();
    }
    return result;
}

engine::HandlerKey Transparency::StartAwareEvent::Subscribe(engine::Handler<> handler) {
    return SubscribeAndCatchUp(
        std::move(handler), [this](engine::Handler<> h) { return event_.Subscribe(std::move(h)); });
}

engine::Subscription Transparency::StartAwareEvent::SubscribeScoped(engine::Handler<> handler) {
    return SubscribeAndCatchUp(std::move(handler), [this](engine::Handler<> h) {
        return event_.SubscribeScoped(std::move(h));
    });
}

void Transparency::Awake() {
    const engine::GameObject& object = gameObject();
    bindings = {std::make_unique<TextColorBinding>(object),
                std::make_unique<MeshColorBinding>(object),
                std::make_unique<ImageColorBinding>(object),
                std::make_unique<RawImageColorBinding>(object)};

    // Only direct children: a child without a Transparency cuts off its subtree.
    for (const engine::Transform* child : transform().children()) {
        if (Transparency* found = child->gameObject().GetComponent<Transparency>()) {
            children.emplace_back(found);
        }
    }

    // At the root there is nothing to inherit, so the factor stays 1.
    if (const engine::Transform* parent = transform().parent()) {
        if (const Transparency* above = parent->gameObject().GetComponent<Transparency>()) {
            // Leaves out the parent's baseAlpha, as UpdateAlpha does. This is a copy, so later
            // changes arrive only when the parent propagates.
            parentAlpha = above->Alpha() * above->parentAlpha;
        }
    }
}

// The first state comes from startAlpha alone. UpdateAlpha then tests the combined alpha, so a
// startAlpha of 1 under a parentAlpha of 0 turns invisible again at once.
void Transparency::Start() {
    if (startAlpha > 0.0f) {
        visible = true;
        OnVisible.Raise();
        onVisibleTriggered = true;
    } else {
        visible = false;
        OnInvisible.Raise();
        onInvisibleTriggered = true;
    }
    alpha_ = startAlpha;
    UpdateAlpha(false);
}

void Transparency::SetAlpha(float alpha, bool propagate) {
    alpha_ = alpha;
    UpdateAlpha(propagate);
}

float Transparency::CombinedAlpha() const {
    return alpha_ * baseAlpha * secondaryAlpha * parentAlpha;
}

void Transparency::UpdateAlpha(bool propagate) {
    const float a = CombinedAlpha();
    if (a > 0.0f && !visible) {
        BecomeVisible();
    } else if (a <= 0.0f && visible) {
        BecomeInvisible();
    }

    for (const auto& binding : bindings) {
        if (binding) {  // none before waking
            binding->SetAlphaIfActive(a);
        }
    }

    if (!propagate) {
        return;
    }
    // The children inherit this object's own alpha chain, not its baseAlpha; secondaryAlpha is
    // handed down as it is.
    const float inherited = alpha_ * parentAlpha;
    for (const Ref<Transparency>& ref : children) {
        if (Transparency* child = ref.Get()) {
            // Overwrites a secondaryAlpha set on the child directly, which therefore lasts only
            // until the next push from above.
            child->secondaryAlpha = secondaryAlpha;
            child->parentAlpha = inherited;
            child->UpdateAlpha(true);
        }
    }
}

void Transparency::SetColor(Rgba color, bool ignoreAlpha) {
    if (ignoreAlpha) {
        // Changes this call's copy; each child puts in its own combined alpha in turn.
        color.a = CombinedAlpha();
    }
    for (const auto& binding : bindings) {
        if (binding) {
            binding->SetColorIfActive(color);
        }
    }
    for (const Ref<Transparency>& ref : children) {
        if (Transparency* child = ref.Get()) {
            child->SetColor(color, ignoreAlpha);
        }
    }
}

Tween& Transparency::MakeFadeTween(Fading direction) {
    fading_ = direction;
    // Numbers the fade: once fade 2 begins, the callbacks of fade 1 find the count at 2 and do
    // nothing.
    const unsigned fade = ++fadesBegun_;
    const Ref<Transparency> self(this);
    const auto inCharge = [self, fade]() -> Transparency* {
        Transparency* alive = self.Get();
        return alive && alive->fadesBegun_ == fade ? alive : nullptr;
    };
    // The tween ends with the scene object; the Ref also covers this component alone going.
    return Tweener::Get()
        .Tween([inCharge](float v) {
            if (Transparency* alive = inCharge()) {
                alive->SetAlpha(v, true);
            }
        })
        .SetDuration(fadeDuration)
        .ExitAfterDestroy(&gameObject())
        .SetOnEnd([inCharge] {
            if (Transparency* alive = inCharge()) {
                const bool fadedOut = alive->fading_ == Fading::OUT;
                // Cleared before the event is raised, so that a fade begun by a handler keeps its
                // own direction.
                alive->fading_ = Fading::NONE;
                if (fadedOut) {
                    alive->BecomeInvisible();
                }
            }
        });
}

// A call during a running fade-in also gets the instant tween, and the running one carries on.
Tween& Transparency::FadeIn() {
    if (visible && fading_ != Fading::OUT) {
        return Tweener::Get().Instant();
    }
    if (visible) {
        // Still on its way out: back from where it stands, never through 0.
        return MakeFadeTween(Fading::IN).SetFromTo(alpha_, 1.0f);
    }
    BecomeVisible();
    return MakeFadeTween(Fading::IN);
}

// A fade-in under a parent at alpha 0 runs while visible is false; testing fading_ lets it still
// be turned back.
Tween& Transparency::FadeOut() {
    if (!visible && fading_ != Fading::IN) {
        return Tweener::Get().Instant();
    }
    return MakeFadeTween(Fading::OUT).SetFromTo(alpha_, 0.0f);
}

Tween& Transparency::ChangeSecondaryAlpha(float targetAlpha) {
    const float start = secondaryAlpha;
    return Tweener::Get()
        .Tween([self = Ref<Transparency>(this), targetAlpha, start](float v) {
            if (Transparency* alive = self.Get()) {
                // From 1 to 0.4, a v of 0.5 gives 0.2 + 0.5 = 0.7. Alpha itself is untouched, so a
                // fade can run alongside.
                alive->secondaryAlpha = targetAlpha * v + (1.0f - v) * start;
                alive->UpdateAlpha(true);
            }
        })
        .SetDuration(fadeDuration)
        .ExitAfterDestroy(&gameObject());
}

void Transparency::BecomeVisible() {
    visible = true;
    OnVisible.Raise();
}

void Transparency::BecomeInvisible() {
    visible = false;
    OnInvisible.Raise();
}

}  // namespace rollover
