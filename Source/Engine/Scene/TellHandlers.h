#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Scene/GameObject.h"

namespace rollover::engine {

// Calls `tell` on every switched-on component of the object that implements Handler (a pointer
// handler interface), each inside the exception boundary named "Type.hook on "object"".
template <class Handler, class Tell>
void TellHandlers(const GameObject& object, std::string_view hook, Tell tell) {
    // By index: a handler may add components to its object while being told.
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        auto* handler = dynamic_cast<Handler*>(&component);
        if (!handler || !component.isActiveAndEnabled()) {
            continue;
        }
        RunGuarded([&tell, handler] { tell(*handler); },
                   [&component, &object, hook] {
                       return ReadableTypeName(typeid(component)) + "." + std::string(hook) +
                              " on \"" + object.name() + "\"";
                   });
    }
}

}  // namespace rollover::engine
