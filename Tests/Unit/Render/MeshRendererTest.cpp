/*
 * Checks when a renderer shares the material it was given and when it has a copy of its own. The
 * first call of material() makes the copy, and assigning a shared material drops it again. The
 * fixture keeps its own pointer to the assigned material, so tests can compare addresses and see
 * that its colour stays as it was.
 */
#include "Engine/Render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Render/RenderComponents.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {
namespace {

// Differs from the black, white and clear used below, so a kept colour can be told from a replaced
// one.
constexpr Rgba kTeal{0.25f, 0.5f, 0.75f, 1.0f};

class MeshRendererTest : public ::testing::Test {
protected:
    MeshRenderer& AddRenderer(const char* name) {
        MeshRenderer& renderer = scene.CreateObject(name).AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(authored);
        return renderer;
    }

    Scene scene;
    std::shared_ptr<Material> authored = std::make_shared<Material>(Material{"Stone", kTeal});
};

TEST_F(MeshRendererTest, TheOwnMaterialIsCopiedOnFirstAccessAndKeptFromThenOn) {
    MeshRenderer& renderer = AddRenderer("A");
    EXPECT_FALSE(renderer.HasOwnMaterial());
    Material& own = renderer.material();
    EXPECT_NE(&own, authored.get());
    EXPECT_EQ(own.color, kTeal);
    EXPECT_EQ(own.name, "Stone");
    own.color = Rgba::Black();
    // A second copy here would lose changes made through the earlier reference.
    EXPECT_EQ(&renderer.material(), &own);
    EXPECT_EQ(renderer.sharedMaterial().get(), &own) << "it draws with its own from now on";
    EXPECT_EQ(authored->color, kTeal);

    // A newly assigned material is shared again until the next access.
    renderer.SetSharedMaterial(authored);
    EXPECT_FALSE(renderer.HasOwnMaterial());
    // The new copy starts from the authored teal, so the black of the dropped one is gone.
    EXPECT_EQ(renderer.material().color, kTeal);
}

TEST_F(MeshRendererTest, WithoutAMaterialTheOwnOneIsADefaultWhite) {
    // Does not use AddRenderer, which would assign a material.
    MeshRenderer& renderer = scene.CreateObject("A").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    EXPECT_EQ(renderer.material().color, Rgba::White());
}

TEST_F(MeshRendererTest, AClonedRendererNeverSharesALiveInstance) {
    RegisterRenderComponents();
    MeshRenderer& untouched = AddRenderer("Untouched");
    untouched.SetMesh("cube");
    MeshRenderer& faded = AddRenderer("Faded");
    faded.material().color = Rgba::Clear();

    MeshRenderer& fromUntouched =
        *scene.Clone(untouched.gameObject(), nullptr).GetComponent<MeshRenderer>();
    EXPECT_EQ(fromUntouched.mesh(), "cube");
    EXPECT_EQ(fromUntouched.sharedMaterial(), authored) << "the authored material is shared";

    MeshRenderer& fromFaded =
        *scene.Clone(faded.gameObject(), nullptr).GetComponent<MeshRenderer>();
    // The clone takes over the changed colour, not the authored teal, but in a copy that can be
    // written without touching the original.
    EXPECT_EQ(fromFaded.material().color, Rgba::Clear());
    fromFaded.material().color = kTeal;
    EXPECT_EQ(faded.material().color, Rgba::Clear());
}

}  // namespace
}  // namespace rollover::engine
