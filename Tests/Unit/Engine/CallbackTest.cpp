/*
 * Checks Callback as an owning value type, using captures that make copying, moving and
 * destruction visible: a running total, a call counter and a shared_ptr's use count. Emptiness is
 * read through the bool conversion and through the exception that a call throws.
 */
#include "Engine/Core/Callback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace rollover::engine {
namespace {

TEST(CallbackTest, CopiesHoldTheirOwnStateAndMovesLeaveTheSourceEmpty) {
    int calls = 0;
    // total lives inside the stored lambda, so a copy gets its own, while calls is captured by
    // reference and counts the calls of counter, copy and moved together, five in all.
    Callback<int(int)> counter = [&calls, total = 0](int step) mutable {
        ++calls;
        return total += step;
    };
    EXPECT_EQ(counter(2), 2);
    Callback<int(int)> copy = counter;
    EXPECT_EQ(copy(5), 7) << "the copy goes on from the state it was copied with";
    EXPECT_EQ(counter(1), 3) << "and the original from its own";

    Callback<int(int)> moved = std::move(counter);
    EXPECT_FALSE(counter);  // NOLINT(bugprone-use-after-move): a moved-from callback is empty
    EXPECT_EQ(moved(1), 4);
    copy = moved;
    EXPECT_EQ(copy(1), 5);
    EXPECT_EQ(calls, 5);
}

TEST(CallbackTest, WhatItHoldsIsDestroyedOnceWithTheLastOwner) {
    const auto held = std::make_shared<std::string>("held");
    {
        Callback<std::string()> first = [held] { return *held; };
        Callback<std::string()> second = first;
        // One count for held itself and one for the capture in each callback.
        EXPECT_EQ(held.use_count(), 3);
        second = nullptr;
        EXPECT_EQ(held.use_count(), 2);
        EXPECT_EQ(first(), "held");
    }
    EXPECT_EQ(held.use_count(), 1);
}

TEST(CallbackTest, AnEmptyCallbackSaysSoAndThrowsWhenCalled) {
    Callback<void()> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(), std::bad_function_call);
    Callback<void()> cleared = nullptr;
    EXPECT_THROW(cleared(), std::bad_function_call);
    EXPECT_TRUE(Callback<void()>([] {}));
}

}  // namespace
}  // namespace rollover::engine
