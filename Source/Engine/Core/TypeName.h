#pragma once

#include <string>
#include <typeinfo>

namespace rollover::engine {

// Readable name of a type for logs and errors, without its namespaces.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace rollover::engine
