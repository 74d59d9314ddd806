/*
 * Checks the readable name of a type against its type_info: plain classes lose their namespaces
 * and enclosing classes, while other types come back as type_info::name() gives them.
 */
#include "Engine/Core/TypeName.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

struct GlobalThing {};

namespace rollover::engine {
namespace outer {
struct Holder {
    struct Inner {};
};
struct Mover2D {};
}  // namespace outer

namespace {

struct Hidden {};

template <typename T>
struct Boxed {};

TEST(TypeNameTest, ClassesAreNamedWithoutTheirNamespacesOrEnclosingClasses) {
    struct Case {
        const std::type_info& type;
        const char* name;
    };
    const Case cases[] = {
        {typeid(GlobalThing), "GlobalThing"},
        {typeid(outer::Holder), "Holder"},
        {typeid(outer::Holder::Inner), "Inner"},
        {typeid(outer::Mover2D), "Mover2D"},  // digits inside a name
        {typeid(Hidden), "Hidden"},
    };
    for (const Case& each : cases) {
        // The mangled name is printed on failure because it is the input that was misread.
        EXPECT_EQ(ReadableTypeName(each.type), each.name) << each.type.name();
    }
}

TEST(TypeNameTest, OtherTypesKeepTheirMangledName) {
    // A built-in type and two template instances, one of them from the standard library, stand for
    // the types left unshortened.
    for (const std::type_info* type :
         {&typeid(int), &typeid(Boxed<int>), &typeid(std::vector<int>)}) {
        EXPECT_EQ(ReadableTypeName(*type), type->name());
    }
}

}  // namespace
}  // namespace rollover::engine
