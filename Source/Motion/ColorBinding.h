#pragma once

#include <stdexcept>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/TextLabel.h"

namespace rollover {

// Adapter that lets a Transparency colour one kind of colour-bearing component without
// knowing which it is.
class ColorBinding {
public:
    ColorBinding() = default;
    virtual ~ColorBinding() = default;
    ColorBinding(const ColorBinding&) = delete;
    ColorBinding& operator=(const ColorBinding&) = delete;

    // Fails when the binding has no component (test IsActive through the *IfActive writers).
    virtual engine::Rgba ReadColor() const = 0;

    void SetColorIfActive(const engine::Rgba& color);
    // Replaces only the alpha; red, green and blue stay as they are.
    void SetAlphaIfActive(float v);

protected:
    virtual void SetColor(const engine::Rgba& color) = 0;
    virtual bool IsActive() const = 0;
};

// A binding to the component of one kind on a scene object, found when the binding is made.
// It is inactive when there was none or once that component is gone. (The generic binding
// and the abstract base cannot share a name in C++, hence the prefix.)
template <class ComponentT>
class ComponentColorBinding : public ColorBinding {
public:
    explicit ComponentColorBinding(const engine::GameObject& object)
        : component(object.GetComponent<ComponentT>()) {}

    engine::Ref<ComponentT> component;

protected:
    bool IsActive() const override { return static_cast<bool>(component); }
    // The component, or a failure of the calling operation when it is missing.
    ComponentT& Target() const {
        if (ComponentT* found = component.Get()) {
            return *found;
        }
        throw std::logic_error("colour binding without its component");
    }
};

class TextColorBinding final : public ComponentColorBinding<engine::TextLabel> {
public:
    using ComponentColorBinding::ComponentColorBinding;
    engine::Rgba ReadColor() const override;

protected:
    void SetColor(const engine::Rgba& color) override;
};

// Works on the renderer's own material instance, never on the shared authored material.
class MeshColorBinding final : public ComponentColorBinding<engine::MeshRenderer> {
public:
    using ComponentColorBinding::ComponentColorBinding;
    engine::Rgba ReadColor() const override;

protected:
    void SetColor(const engine::Rgba& color) override;
};

class ImageColorBinding final : public ComponentColorBinding<engine::Image> {
public:
    using ComponentColorBinding::ComponentColorBinding;
    engine::Rgba ReadColor() const override;

protected:
    void SetColor(const engine::Rgba& color) override;
};

class RawImageColorBinding final : public ComponentColorBinding<engine::RawImage> {
public:
    using ComponentColorBinding::ComponentColorBinding;
    engine::Rgba ReadColor() const override;

protected:
    void SetColor(const engine::Rgba& color) override;
};

}  // namespace rollover
