/*
 * Checks that scoped installation of a current instance nests like a stack: leaving a scope brings
 * back the pointer that was there before it, down to null once the outermost scope ends.
 */
#include "Engine/Core/CurrentInstance.h"

#include <gtest/gtest.h>

namespace rollover::engine {
namespace {

struct Backend {
    int id = 0;
};

TEST(CurrentInstance, NestedScopesPutBackWhatTheyReplaced) {
    EXPECT_EQ(CurrentInstance<Backend>::Get(), nullptr);
    Backend outer{1};
    Backend inner{2};
    {
        const ScopedCurrent<Backend> installOuter(outer);
        EXPECT_EQ(CurrentInstance<Backend>::Get(), &outer);
        {
            const ScopedCurrent<Backend> installInner(inner);
            EXPECT_EQ(CurrentInstance<Backend>::Get(), &inner);
        }
        EXPECT_EQ(CurrentInstance<Backend>::Get(), &outer);
    }
    EXPECT_EQ(CurrentInstance<Backend>::Get(), nullptr);
}

}  // namespace
}  // namespace rollover::engine
