#include "Engine/Core/TypeName.h"

#include <string_view>

namespace rollover::engine {
namespace {

// The innermost name of a mangled class name, as the Itanium C++ ABI writes it: "4Cube" or
// "N8rollover6engine9TransformE" (nested in namespaces or classes). Empty for any other kind of
// type (templates, local classes, built-in types). Read by hand: the runtime's demangler is a
// large piece of the browser's download for names that only errors show.
std::string_view InnermostName(std::string_view mangled) {
    const bool nested = mangled.starts_with('N');
    if (nested) {
        mangled.remove_prefix(1);
    }
    std::string_view name;
    while (!mangled.empty() && mangled.front() >= '0' && mangled.front() <= '9') {
        std::size_t length = 0;
        while (!mangled.empty() && mangled.front() >= '0' && mangled.front() <= '9') {
            length = length * 10 + static_cast<std::size_t>(mangled.front() - '0');
            mangled.remove_prefix(1);
            if (length > mangled.size()) {
                return {};
            }
        }
        if (length == 0) {
            return {};
        }
        name = mangled.substr(0, length);
        mangled.remove_prefix(length);
    }
    const bool whole = nested ? mangled == "E" : mangled.empty();
    return whole ? name : std::string_view();
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    const std::string_view name = InnermostName(type.name());
    return name.empty() ? std::string(type.name()) : std::string(name);
}

}  // namespace rollover::engine
