#pragma once

#include <cstdint>

#include "Engine/Core/Event.h"
#include "Motion/Tweener.h"

namespace rollover {

// Observable holder of one state value. Writing the state always runs the full transition
// (leave, change, enter), also when the value does not change; writes made by handlers nest.
// A nested write supersedes the transition it was made in: that one raises none of its events
// still to come, so the last value announced as entered is always the current one (leaving the
// outro for play while the next cube's title is written never shows play over the title).
template <class T>
class StateProvider {
public:
    explicit StateProvider(T initialState) : _state(initialState), OnState(*this) {}
    StateProvider(const StateProvider&) = delete;
    StateProvider& operator=(const StateProvider&) = delete;

    engine::Event<T> OnStateLeave;
    engine::Event<T> OnStateEnter;
    engine::Event<T, T> OnStateChange;

    T State() const { return _state; }

    void SetState(T value) {
        const T old = _state;
        _state = value;  // stored first: every handler reads the new value
        const std::uint64_t transition = ++transitions_;
        OnStateLeave.Raise(old);
        if (transitions_ != transition) {
            return;
        }
        OnStateChange.Raise(old, value);
        if (transitions_ != transition) {
            return;
        }
        OnStateEnter.Raise(value);
    }

    // Subscribing calls the handler with the current value at once, then on every entry.
    class OnStateView {
    public:
        explicit OnStateView(StateProvider& owner) : owner_(owner) {}

        engine::HandlerKey Subscribe(engine::Handler<T> handler) {
            handler(owner_._state);
            return owner_.OnStateEnter.Subscribe(std::move(handler));
        }
        [[nodiscard]] engine::Subscription SubscribeScoped(engine::Handler<T> handler) {
            handler(owner_._state);
            return owner_.OnStateEnter.SubscribeScoped(std::move(handler));
        }
        void Unsubscribe(const engine::HandlerKey& key) { owner_.OnStateEnter.Unsubscribe(key); }
        template <auto Method, class C>
        void Unsubscribe(engine::MemberBinding<Method, C> binding) {
            owner_.OnStateEnter.Unsubscribe(binding);
        }

    private:
        StateProvider& owner_;
    };

    // Each entry of `state` starts a timer that writes `nextState` when it runs out, if the
    // state is still that entry's: a timer whose state was left in the meantime (or entered
    // anew, which has its own timer) does nothing. Armed for the holder's whole life.
    void SetStateTimeout(T state, T nextState, float timeout) {
        OnStateEnter.Subscribe([this, state, nextState, timeout](T entered) {
            if (entered != state) {
                return;
            }
            const std::uint64_t entry = transitions_;
            Tweener::Get().Tween().SetDuration(timeout).SetOnEnd([this, state, nextState, entry] {
                if (transitions_ == entry && _state == state) {
                    SetState(nextState);
                }
            });
        });
    }

private:
    T _state;
    // Counts the writes, so that a transition or a timer can tell whether another came since.
    std::uint64_t transitions_ = 0;

public:
    OnStateView OnState;
};

}  // namespace rollover
