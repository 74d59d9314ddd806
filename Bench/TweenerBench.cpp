#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Scene.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

// Advancing the tween engine with 10,000 running tweens, each with a modifier; reports the
// heap allocations made per advance, which must be none.
void BM_TweenerAdvance10000(benchmark::State& state) {
    engine::Scene scene;
    Tweener& tweener = scene.CreateObject("Tweener").AddComponent<Tweener>();
    float sink = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        tweener.Tween([&sink](float v) { sink += v; })
            .SetDuration(1e9f)
            .SetEasing(static_cast<Easing>(i % 22));
    }
    tweener.Advance(0.0f);  // takes them up into the running list
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        tweener.Advance(1.0f / 60.0f);
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    benchmark::DoNotOptimize(sink);
    state.counters["allocs_per_advance"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["tweens_per_s"] = benchmark::Counter(
        10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TweenerAdvance10000)->Unit(benchmark::kMicrosecond);

// Baseline in the same run: a plain loop over 10,000 std::function calls.
void BM_Baseline10000FunctionCalls(benchmark::State& state) {
    std::vector<std::function<void(float)>> functions;
    float sink = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        functions.emplace_back([&sink](float v) { sink += v; });
    }
    for (auto _ : state) {
        for (const auto& f : functions) {
            f(0.5f);
        }
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Baseline10000FunctionCalls)->Unit(benchmark::kMicrosecond);

struct Listener {
    int calls = 0;
    void Handle(int value) { calls += value; }
};

// Raising an event with 10 subscribers.
void BM_EventRaise10Subscribers(benchmark::State& state) {
    std::vector<Listener> listeners(10);
    engine::Event<int> event;
    for (Listener& listener : listeners) {
        event.Subscribe(engine::Bind<&Listener::Handle>(&listener));
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        event.Raise(1);
    }
    state.counters["allocs_per_raise"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(listeners.front().calls);
}
BENCHMARK(BM_EventRaise10Subscribers);

}  // namespace
}  // namespace rollover
