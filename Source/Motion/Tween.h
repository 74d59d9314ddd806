#pragma once

#include <exception>
#include <functional>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/GameObject.h"
#include "Motion/Easing.h"

namespace rollover {

// An easing the curve table does not know.
class NotImplementedException : public std::exception {
public:
    const char* what() const noexcept override { return ""; }
};

// One value animated from `from` to `to` over `duration` after `delay`; every advance hands
// the eased value to the modifier. Owned by the Tweener from creation to its end.
class Tween {
public:
    using Modifier = std::function<void(float)>;
    using Condition = std::function<bool()>;

    explicit Tween(Modifier modifier = {}) : modifier(std::move(modifier)) {}
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    engine::Event<> OnStart;
    engine::Event<> OnEnd;
    engine::Event<> OnUpdate;

    const Condition& ExitCondition() const { return exitCondition_; }

    float delay = 0.0f;
    float duration = 1.0f;
    float time = 0.0f;
    Modifier modifier;
    float from = 0.0f;
    float to = 1.0f;
    Easing easing = Easing::LINEAR;
    bool startInvoked = false;

    Tween& SetDuration(float value);
    Tween& SetDelay(float value);
    Tween& SetEasing(Easing value);
    Tween& SetFromTo(float fromValue, float toValue);
    Tween& Reverse();
    Tween& SetExitCondition(Condition condition);
    // Exit once the object is destroyed; an absent object counts as destroyed.
    Tween& ExitAfterDestroy(const engine::GameObject* object);
    Tween& SetOnStart(engine::Handler<> callback);
    Tween& SetOnEnd(engine::Handler<> callback);

    // One frame's advance; the Tweener calls it.
    void Update(float deltaTime);

private:
    friend class Tweener;

    float Ease(float t, float b, float c, float d) const;
    // Back to the state of a new tween without a modifier, for the Tweener to reuse it.
    void Reset();

    Condition exitCondition_;
    // The object of ExitAfterDestroy, kept here so that the condition captures only this tween
    // and fits in the callback without an allocation.
    engine::Ref<const engine::GameObject> exitWatched_;
};

}  // namespace rollover
