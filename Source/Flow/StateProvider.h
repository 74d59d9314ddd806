#pragma once

#include "Engine/Core/Event.h"
#include "Presentation/Tweener.h"

namespace rollover {

// Observable holder of one state value. Writing the state always runs the full transition
// (leave, change, enter), also when the value does not change; writes made by handlers nest.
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
        OnStateLeave.Raise(old);
        OnStateChange.Raise(old, value);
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

    // Each entry of `state` starts a timer that writes `nextState` when it runs out, whatever
    // the state is then. Armed for the holder's whole life.
    void SetStateTimeout(T state, T nextState, float timeout) {
        OnStateEnter.Subscribe([this, state, nextState, timeout](T entered) {
            if (entered != state) {
                return;
            }
            Tweener::Get().Tween().SetDuration(timeout).SetOnEnd(
                [this, nextState] { SetState(nextState); });
        });
    }

private:
    T _state;

public:
    OnStateView OnState;
};

}  // namespace rollover
