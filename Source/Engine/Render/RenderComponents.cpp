#include "Engine/Render/RenderComponents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RawImage.h"
#include "Engine/Render/TextLabel.h"

namespace rollover::engine {
namespace {

// A field copied by reading it from the original and writing it to the copy.
template <class C, class Copy>
FieldInfo Field(std::string name, Copy copy) {
    return FieldInfo{std::move(name),
                     [copy](Component& to, const Component& from, const CloneMap&) {
                         copy(static_cast<C&>(to), static_cast<const C&>(from));
                     }};
}

template <class C>
ComponentType Type(std::string name, std::vector<FieldInfo> fields) {
    return ComponentType{std::move(name), typeid(C), [] { return std::make_unique<C>(); },
                         std::move(fields)};
}

}  // namespace

void RegisterRenderComponents() {
    auto& registry = ComponentRegistry::Global();
    registry.Add(Type<TextLabel>(
        "TextLabel",
        {Field<TextLabel>("text",
                          [](TextLabel& to, const TextLabel& from) { to.SetText(from.text()); }),
         Field<TextLabel>(
             "color", [](TextLabel& to, const TextLabel& from) { to.SetColor(from.color()); })}));
    registry.Add(Type<MeshRenderer>(
        "MeshRenderer",
        {Field<MeshRenderer>(
             "mesh", [](MeshRenderer& to, const MeshRenderer& from) { to.SetMesh(from.mesh()); }),
         Field<MeshRenderer>("sharedMaterial", [](MeshRenderer& to, const MeshRenderer& from) {
             to.SetSharedMaterial(from.sharedMaterial());
             // A copy of a renderer with its own instance gets its own instance too, so the
             // two never change each other's colour.
             if (from.HasOwnMaterial()) {
                 to.material();
             }
         })}));
    registry.Add(Type<Image>("Image", {Field<Image>("color", [](Image& to, const Image& from) {
                                 to.SetColor(from.color());
                             })}));
    registry.Add(Type<RawImage>(
        "RawImage",
        {Field<RawImage>("color",
                         [](RawImage& to, const RawImage& from) { to.SetColor(from.color()); }),
         Field<RawImage>("texture", [](RawImage& to, const RawImage& from) {
             to.SetTexture(from.texture());
         })}));
}

}  // namespace rollover::engine
