#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"
#include "Motion/ColorBinding.h"
#include "Motion/Tween.h"

namespace rollover {

// Fading of a scene object and everything below it. The object's combined alpha is its own
// Alpha times baseAlpha, secondaryAlpha and the alpha inherited from the Transparency above;
// it is written into the object's colour-bearing components and pushed down to the children.
class Transparency : public engine::Component {
public:
    // Authored.
    float baseAlpha = 1.0f;
    float fadeDuration = 0.3f;  // seconds, for fades and secondary-alpha changes
    float startAlpha = 0.0f;

    // Fixed on waking: later additions to the scene graph are not picked up.
    std::vector<engine::Ref<Transparency>> children;
    float parentAlpha = 1.0f;
    bool visible = false;
    bool onInvisibleTriggered = false;
    bool onVisibleTriggered = false;
    // Slots: text label, mesh renderer, image, raw image.
    std::array<std::unique_ptr<ColorBinding>, 4> bindings;
    float secondaryAlpha = 1.0f;

private:
    engine::Event<> OnInvisible;
    engine::Event<> OnVisible;

public:
    // Subscribing to Visible or Invisible also calls the handler at once when the component
    // started in that state (started, not is now: the flags are never cleared).
    class StartAwareEvent {
    public:
        StartAwareEvent(engine::Event<>& event, const bool& triggeredOnStart)
            : event_(event), triggeredOnStart_(triggeredOnStart) {}

        engine::HandlerKey Subscribe(engine::Handler<> handler);
        [[nodiscard]] engine::Subscription SubscribeScoped(engine::Handler<> handler);
        void Unsubscribe(const engine::HandlerKey& key) { event_.Unsubscribe(key); }
        template <auto Method, class C>
        void Unsubscribe(engine::MemberBinding<Method, C> binding) {
            event_.Unsubscribe(binding);
        }

    private:
        // Subscribes through `subscribe`, then calls the handler if the start state says so.
        template <class SubscribeFn>
        auto SubscribeAndCatchUp(engine::Handler<> handler, SubscribeFn subscribe);

        engine::Event<>& event_;
        const bool& triggeredOnStart_;
    };

    StartAwareEvent Visible{OnVisible, onVisibleTriggered};
    StartAwareEvent Invisible{OnInvisible, onInvisibleTriggered};

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha, bool propagate = true);

    // Alpha × baseAlpha × secondaryAlpha × parentAlpha.
    float CombinedAlpha() const;

    // Colours the whole subtree; with ignoreAlpha each object keeps its own combined alpha.
    // Neither Alpha nor visible change.
    void SetColor(engine::Rgba color, bool ignoreAlpha = false);

    // The last fade asked for wins: a fade-in during a fade-out turns it back from the alpha it
    // has reached (and the other way round), and the fade it replaces changes nothing more,
    // though its tween still ends for whoever waits on it.
    // Visible at once, then Alpha from 0 to 1; while fading out, from the current Alpha to 1
    // without leaving visible; an instant tween if visible and not fading out.
    Tween& FadeIn();
    // Alpha from its current value to 0, invisible at the end; an instant tween if invisible
    // and not fading in.
    Tween& FadeOut();
    // Blends secondaryAlpha from its current value to targetAlpha over fadeDuration.
    Tween& ChangeSecondaryAlpha(float targetAlpha);

protected:
    void Awake() override;
    void Start() override;

private:
    enum class Fading { NONE, IN, OUT };

    void UpdateAlpha(bool propagate);
    // The fade tween that takes over from any fade still running.
    Tween& MakeFadeTween(Fading direction);
    void BecomeVisible();
    void BecomeInvisible();

    float alpha_ = 0.0f;
    // The running fade, and a count of the fades begun, by which each fade tween knows whether
    // it is still the one in charge.
    Fading fading_ = Fading::NONE;
    unsigned fadesBegun_ = 0;
};

}  // namespace rollover
