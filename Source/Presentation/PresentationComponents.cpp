#include "Presentation/PresentationComponents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Data/ComponentRegistry.h"
#include "Presentation/InputEvents.h"
#include "Presentation/PlayerEvents.h"
#include "Presentation/Transparency.h"

namespace rollover {
namespace {

using engine::CloneMap;
using engine::ComponentType;
using engine::FieldInfo;

// An authored field that a clone copies as it is.
template <class C, class T>
FieldInfo Field(std::string name, T C::*member) {
    return FieldInfo{std::move(name), [member](engine::Component& copy,
                                               const engine::Component& original, const CloneMap&) {
                         static_cast<C&>(copy).*member = static_cast<const C&>(original).*member;
                     }};
}

template <class C>
ComponentType Type(std::string name, std::vector<FieldInfo> fields = {}) {
    return ComponentType{std::move(name), typeid(C), [] { return std::make_unique<C>(); },
                         std::move(fields)};
}

}  // namespace

void RegisterPresentationComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Add(
        Type<Transparency>("Transparency", {Field("baseAlpha", &Transparency::baseAlpha),
                                            Field("fadeDuration", &Transparency::fadeDuration),
                                            Field("startAlpha", &Transparency::startAlpha)}));
    registry.Add(Type<InputEvents>("InputEvents"));
    registry.Add(Type<PlayerEvents>("PlayerEvents"));
}

}  // namespace rollover
