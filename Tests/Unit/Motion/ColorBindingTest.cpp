/*
 * Checks that each kind of colour binding reads and writes the colour of the component it was made
 * for, and how it behaves when that component is absent. Kinds() builds a table with an entry per
 * component type, and two tests loop over it, so one body covers text, mesh, image and raw image.
 * Writes go through the binding and are read back from the component itself, so a wrong read in
 * the binding can't hide a wrong write. A last test covers the mesh binding alone, because
 * renderers can share a material.
 */
#include "Motion/ColorBinding.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/TextLabel.h"

namespace rollover {
namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Rgba;
using engine::Scene;

constexpr Rgba kTeal{0.25f, 0.5f, 0.75f, 1.0f};

// One kind of colour-bearing component: how to add it with a colour, how to read its
// colour directly, and its binding.
struct Kind {
    const char* name;
    std::function<engine::Component&(GameObject&, Rgba)> add;
    std::function<Rgba(GameObject&)> read;
    std::function<std::unique_ptr<ColorBinding>(GameObject&)> bind;
};

// C needs SetColor and color, and B must be constructible from a GameObject&. The read function
// dereferences the result of GetComponent, so it may be called only on an object that already has
// the component.
template <class C, class B>
Kind ColourKind(const char* name) {
    return {name,
            [](GameObject& object, Rgba color) -> engine::Component& {
                C& component = object.AddComponent<C>();
                component.SetColor(color);
                return component;
            },
            [](GameObject& object) { return object.GetComponent<C>()->color(); },
            [](GameObject& object) { return std::make_unique<B>(object); }};
}

std::vector<Kind> Kinds() {
    return {
        ColourKind<engine::TextLabel, TextColorBinding>("text"),
        {"mesh",
         [](GameObject& object, Rgba color) -> engine::Component& {
             // A renderer's colour sits in its material, so ColourKind doesn't fit. Each call
             // makes a new material, which keeps the objects of these tests from sharing one.
             auto& renderer = object.AddComponent<MeshRenderer>();
             renderer.SetSharedMaterial(std::make_shared<Material>(Material{"m", color}));
             return renderer;
         },
         [](GameObject& object) { return object.GetComponent<MeshRenderer>()->material().color; },
         [](GameObject& object) { return std::make_unique<MeshColorBinding>(object); }},
        ColourKind<engine::Image, ImageColorBinding>("image"),
        ColourKind<engine::RawImage, RawImageColorBinding>("raw image")};
}

class ColorBindingTest : public ::testing::Test {
protected:
    Scene scene;
};

TEST_F(ColorBindingTest, EachBindingReadsAndWritesItsComponentsColour) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        GameObject& object = scene.CreateObject(kind.name);
        kind.add(object, kTeal);
        const auto binding = kind.bind(object);
        EXPECT_EQ(binding->ReadColor(), kTeal);

        binding->SetAlphaIfActive(0.25f);
        EXPECT_EQ(kind.read(object), kTeal.WithAlpha(0.25f)) << "red, green and blue stay";

        // Differs from the colour held by now, (0.25, 0.5, 0.75, 0.25), in all four channels, so a
        // channel left unwritten would show.
        constexpr Rgba kRed{1.0f, 0.0f, 0.0f, 0.5f};
        binding->SetColorIfActive(kRed);
        EXPECT_EQ(kind.read(object), kRed);
        EXPECT_EQ(binding->ReadColor(), kRed);
    }
}

TEST_F(ColorBindingTest, ABindingWithoutItsComponentDoesNothingAndCannotRead) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        GameObject& bare = scene.CreateObject("Bare");
        const auto missing = kind.bind(bare);
        EXPECT_NO_THROW(missing->SetAlphaIfActive(0.5f));
        EXPECT_NO_THROW(missing->SetColorIfActive(kTeal));
        // A write with no target can be skipped, but a read has no colour to return, so it throws.
        EXPECT_THROW(missing->ReadColor(), std::logic_error);

        // Found at first, then destroyed: inactive once it is gone at the end of the frame.
        GameObject& object = scene.CreateObject(kind.name);
        engine::Component& component = kind.add(object, kTeal);
        const auto binding = kind.bind(object);
        scene.Destroy(component);
        scene.RunFrame(0.1f);
        EXPECT_NO_THROW(binding->SetAlphaIfActive(0.5f));
        EXPECT_THROW(binding->ReadColor(), std::logic_error);
    }
}

TEST_F(ColorBindingTest, TheMeshBindingChangesOnlyTheRenderersOwnMaterial) {
    auto authored = std::make_shared<Material>(Material{"Stone", kTeal});
    GameObject& faded = scene.CreateObject("Faded");
    faded.AddComponent<MeshRenderer>().SetSharedMaterial(authored);
    GameObject& other = scene.CreateObject("Other");
    other.AddComponent<MeshRenderer>().SetSharedMaterial(authored);

    // The renderer ends up with a material of its own at alpha 0. The authored one stays teal, and
    // the other renderer still holds the same pointer to it.
    MeshColorBinding(faded).SetAlphaIfActive(0.0f);
    EXPECT_EQ(faded.GetComponent<MeshRenderer>()->material().color, kTeal.WithAlpha(0.0f));
    EXPECT_EQ(authored->color, kTeal);
    EXPECT_EQ(other.GetComponent<MeshRenderer>()->sharedMaterial(), authored);
}

}  // namespace
}  // namespace rollover
