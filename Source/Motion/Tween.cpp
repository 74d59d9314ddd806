/*
 * Turns elapsed time into an eased value and hands it to the tween's modifier. The setters fill in
 * the fields and return the tween, so a new one is set up in a single chained expression. Update
 * then moves `time` forward, works out the progress left after the delay, sends it through Ease
 * and raises the start, update and end events. Ending does not stop a tween by itself: its owner
 * must remove it once OnEnd is raised, after which Reset makes it fit for another use.
 */
#include "Motion/Tween.h"

#include <cmath>

namespace rollover {
namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

// The sinusoidal, exponential and circular curves finish in double precision.
float Finish(double value) {
    // The explicit cast marks the one place where these curves drop to float.
    return static_cast<float>(value);
}

}  // namespace

Tween& Tween::SetDuration(float value) {
    duration = value;
    return *this;
}

Tween& Tween::SetDelay(float value) {
    delay = value;
    return *this;
}

Tween& Tween::SetEasing(Easing value) {
    easing = value;
    return *this;
}

Tween& Tween::SetFromTo(float fromValue, float toValue) {
    from = fromValue;
    to = toValue;
    return *this;
}

// Swaps the end points as they are at this call, so a SetFromTo later in the chain replaces the
// reversed pair.
Tween& Tween::Reverse() {
    std::swap(from, to);
    return *this;
}

// A tween has one exit condition. Setting it here also lets go of the object an earlier
// ExitAfterDestroy was watching.
Tween& Tween::SetExitCondition(Condition condition) {
    exitCondition_ = std::move(condition);
    exitWatched_.Reset();
    return *this;
}

Tween& Tween::ExitAfterDestroy(const engine::GameObject* object) {
    exitWatched_ = object;
    // Capturing `this` relies on the tween keeping its address: it cannot be copied, and the
    // Tweener moves the owning pointers, not the tween.
    exitCondition_ = [this] { return exitWatched_.IsDestroyed(); };
    return *this;
}

Tween& Tween::SetOnStart(engine::Handler<> callback) {
    OnStart.Subscribe(std::move(callback));
    return *this;
}

// Subscribes next to the handler the Tweener added when it made the tween, which must stay for the
// tween to be removed.
Tween& Tween::SetOnEnd(engine::Handler<> callback) {
    OnEnd.Subscribe(std::move(callback));
    return *this;
}

// A field added to the class needs its default restored here too, or a reused tween starts with
// the previous one's value. Clearing OnEnd drops the Tweener's own handler as well; the Tweener
// subscribes a new one at reuse.
void Tween::Reset() {
    OnStart.Clear();
    OnEnd.Clear();
    OnUpdate.Clear();
    SetExitCondition({});
    delay = 0.0f;
    duration = 1.0f;
    time = 0.0f;
    modifier = {};
    from = 0.0f;
    to = 1.0f;
    easing = Easing::LINEAR;
    startInvoked = false;
}

// The modifier runs before OnStart, so start handlers already see the first value applied. With
// delay 1 and duration 2, a time of 2 gives progress 0.5.
void Tween::Update(float deltaTime) {
    time += deltaTime;
    if (time > delay) {
        // The clamp makes the last value the curve's value at 1 however far the frame overshoots.
        // It also covers a zero duration, since any time past the delay is then past the end and
        // the division is not reached.
        const float progress = time > delay + duration ? 1.0f : (time - delay) / duration;
        const float value = Ease(progress, from, to - from, 1.0f);
        if (modifier) {
            modifier(value);
        }
        if (!startInvoked) {
            OnStart.Raise();
            startInvoked = true;
        }
        OnUpdate.Raise();
    }
    // Strictly greater: a tween landing exactly on its end shows the final value now and ends on
    // the next advance that adds time.
    if (time > duration + delay) {
        OnEnd.Raise();
    }
}

// `t` of `d` is the time passed, `b` the start value and `c` the total change. The in-out curves
// switch formula at the midpoint, where `l` reaches 1.
float Tween::Ease(float t, float b, float c, float d) const {
    const float a = t / d;
    const float e = t / d - 1.0f;
    const float l = t / (d * 0.5f);
    const float k = l - 1.0f;
    const float m = l - 2.0f;
    const bool firstHalf = l < 1.0f;
    switch (easing) {
        case Easing::LINEAR:
            return c * t / d + b;
        case Easing::QUADRATIC_IN:
            return c * a * a + b;
        case Easing::QUADRATIC_OUT:
            return -c * a * (a - 2.0f) + b;
        case Easing::QUADRATIC_IN_OUT:
            // At t = 0.75 of 1, l is 1.5 and k is 0.5, so the second half gives 0.875 of the
            // change.
            return firstHalf ? c / 2.0f * l * l + b : -c / 2.0f * (k * (k - 2.0f) - 1.0f) + b;
        case Easing::CUBIC_IN:
            return c * a * a * a + b;
        case Easing::CUBIC_OUT:
            return c * (e * e * e + 1.0f) + b;
        case Easing::CUBIC_IN_OUT:
            return firstHalf ? c / 2.0f * l * l * l + b : c / 2.0f * (m * m * m + 2.0f) + b;
        case Easing::QUARTIC_IN:
            return c * a * a * a * a + b;
        case Easing::QUARTIC_OUT:
            // An even power loses the sign of `e`, hence the negated form where the cubic and
            // quintic curves add 1.
            return -c * (e * e * e * e - 1.0f) + b;
        case Easing::QUARTIC_IN_OUT:
            return firstHalf ? c / 2.0f * l * l * l * l + b
                             : -c / 2.0f * (m * m * m * m - 2.0f) + b;
        case Easing::QUINTIC_IN:
            return c * a * a * a * a * a + b;
        case Easing::QUINTIC_OUT:
            return c * (e * e * e * e * e + 1.0f) + b;
        case Easing::QUINTIC_IN_OUT:
            return firstHalf ? c / 2.0f * l * l * l * l * l + b
                             : c / 2.0f * (m * m * m * m * m + 2.0f) + b;
        case Easing::SINUSOIDAL_IN:
            return Finish(-static_cast<double>(c) * std::cos(a * kHalfPi) + c + b);
        case Easing::SINUSOIDAL_OUT:
            return Finish(static_cast<double>(c) * std::sin(a * kHalfPi) + b);
        case Easing::SINUSOIDAL_IN_OUT:
            return Finish(-static_cast<double>(c / 2.0f) * (std::cos(kPi * a) - 1.0) + b);
        case Easing::EXPONENCIAL_IN:
            // Halfway through, this has covered 2^-5, or 1/32, of the change; the out curve has
            // covered 31/32 by then.
            return Finish(static_cast<double>(c) * std::pow(2.0, 10.0f * (a - 1.0f)) + b);
        case Easing::EXPONENCIAL_OUT:
            return Finish(static_cast<double>(c) * (1.0 - std::pow(2.0, -10.0f * a)) + b);
        case Easing::EXPONENCIAL_IN_OUT:
            return firstHalf
                       ? Finish(static_cast<double>(c / 2.0f) * std::pow(2.0, 10.0f * k) + b)
                       : Finish(static_cast<double>(c / 2.0f) * (2.0 - std::pow(2.0, -10.0f * k)) +
                                b);
        case Easing::CIRCLUAR_IN:
            // Progress between 0 and 1 keeps the value under the root from going negative.
            return Finish(
                -static_cast<double>(c) * (std::sqrt(static_cast<double>(1.0f - a * a)) - 1.0) + b);
        case Easing::CIRCLUAR_OUT:
            return Finish(static_cast<double>(c) * std::sqrt(static_cast<double>(1.0f - e * e)) +
                          b);
        case Easing::CIRCLUAR_IN_OUT:
            return firstHalf ? Finish(-static_cast<double>(c / 2.0f) *
                                          (std::sqrt(static_cast<double>(1.0f - l * l)) - 1.0) +
                                      b)
                             : Finish(static_cast<double>(c / 2.0f) *
                                          (std::sqrt(static_cast<double>(1.0f - m * m)) + 1.0) +
                                      b);
    }
    // Reached by an easing without a case above. It leaves Update before the modifier or an event
    // has run, though `time` has already moved.
    throw NotImplementedException();
}

}  // namespace rollover
