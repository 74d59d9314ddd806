/*
 * Drives trees of Transparency components through whole frames and checks three things: the alpha
 * they write to a label, their visible flag, and the Visible and Invisible events. The alpha
 * written is a component's own alpha times the inherited parentAlpha times its baseAlpha, with a
 * secondary alpha blended over it. The usual path is to build nodes with Make, run one frame so
 * that they start, subscribe with Watch, clear the events, then act and step on with Frames. Nodes
 * that should know each other as parent and child are made inside one AwakeBatch. Fades run on the
 * fixture's tweener, so they advance only when the scene runs a frame.
 */
#include "Motion/Transparency.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/TextLabel.h"
#include "Motion/MotionComponents.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Material;
using engine::MeshRenderer;
using engine::RawImage;
using engine::Rgba;
using engine::Scene;
using engine::TextLabel;

// The three colour channels differ from one another, so a write that mixed them up or touched more
// than alpha would show.
constexpr Rgba kOpaqueTeal{0.25f, 0.5f, 0.75f, 1.0f};

// A scene with the tweener and a helper that builds trees of faded objects, each with a
// label so that the written alpha can be read back. Fades last 0.5 s and frames are 0.125 s,
// so that every step is exact in binary.
class TransparencyTest : public ::testing::Test {
protected:
    // A fade moves by 0.125 / 0.5 = a quarter of its range per frame. It reaches its target on the
    // fourth frame, and its end is handled on the fifth, which is why many tests run one frame
    // more than the fade lasts.
    static constexpr float kFrame = 0.125f;
    static constexpr float kFade = 0.5f;

    // The scene owns what these pointers refer to, so a node is good only until its object is
    // destroyed. Node{} sets them to null, which lets a test declare nodes before the batch that
    // fills them.
    struct Node {
        GameObject* object;
        Transparency* transparency;
        TextLabel* label;
    };

    // Components of one batch wake together, so parents see their children and children read
    // their parents, as they do when a scene or template is loaded.
    Node Make(std::string name, GameObject* parent, float startAlpha, float baseAlpha = 1.0f) {
        GameObject& object =
            scene.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
        // The label goes on before the Transparency, which looks for colour components when it
        // wakes; added later, the label would not be faded.
        TextLabel& label = object.AddComponent<TextLabel>();
        label.SetColor(kOpaqueTeal);
        Transparency& transparency = object.AddComponent<Transparency>();
        // These may still be set after AddComponent, because they are applied at the start, in the
        // first frame. Running a frame before setting them would be too late for startAlpha.
        transparency.startAlpha = startAlpha;
        transparency.baseAlpha = baseAlpha;
        transparency.fadeDuration = kFade;
        return {&object, &transparency, &label};
    }

    // Records what a component tells its subscribers, tagged with its name.
    void Watch(const Node& node, const std::string& tag) {
        // On a component that has already started, Subscribe calls the handler at once if its
        // event matches the start state. Tests that care only about later events therefore clear
        // the list after Watch. An empty tag leaves a leading space, as in " visible".
        node.transparency->Visible.Subscribe([this, tag] { events.push_back(tag + " visible"); });
        node.transparency->Invisible.Subscribe(
            [this, tag] { events.push_back(tag + " invisible"); });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(kFrame);
        }
    }

    // Reads what was really written to the label, unlike Transparency::Alpha(), which gives the
    // component's own alpha without the inherited and base factors.
    static float WrittenAlpha(const Node& node) { return node.label->color().a; }

    Scene scene;
    // Initialised from scene, so it must stay declared after it.
    Tweener& tweener = scene.CreateObject("Tweener").AddComponent<Tweener>();
    std::vector<std::string> events;
};

// Inputs and expected results of one start. The expected writtenAlpha is startAlpha x baseAlpha,
// since a root inherits 1.
struct FadeStartCase {
    float startAlpha;
    float baseAlpha;
    std::vector<std::string> events;
    float writtenAlpha;
    bool visible;
};

TEST_F(TransparencyTest, StartDecidesTheStateByStartAlphaThenWritesTheCombinedAlpha) {
    const FadeStartCase cases[] = {
        {0.0f, 1.0f, {"invisible"}, 0.0f, false},
        {0.5f, 1.0f, {"visible"}, 0.5f, true},
        {0.5f, 0.5f, {"visible"}, 0.25f, true},
        // Visible by startAlpha, then invisible by the combined alpha.
        {1.0f, 0.0f, {"visible", "invisible"}, 0.0f, false},
    };
    // The objects of earlier cases stay in the scene. They have already started and nothing
    // changes them, so they add no events to later cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startAlpha << " x " << c.baseAlpha);
        events.clear();
        const Node node = Make("Object", nullptr, c.startAlpha, c.baseAlpha);
        Watch(node, "");
        EXPECT_TRUE(events.empty()) << "nothing is reported before the start";
        Frames(1);
        std::vector<std::string> expected;
        for (const auto& e : c.events) {
            expected.push_back(" " + e);
        }
        EXPECT_EQ(events, expected);
        EXPECT_EQ(node.transparency->visible, c.visible);
        // Alpha() leaves baseAlpha out: in the 0.5 x 0.5 case it is 0.5, while the label gets
        // 0.25.
        EXPECT_FLOAT_EQ(node.transparency->Alpha(), c.startAlpha);
        EXPECT_FLOAT_EQ(node.transparency->parentAlpha, 1.0f) << "nothing above the root";
        EXPECT_EQ(node.label->color(), kOpaqueTeal.WithAlpha(c.writtenAlpha))
            << "only alpha changes";
    }
}

TEST_F(TransparencyTest, AChildWokenBeforeItsParentStartsInheritsZeroUntilThePushDown) {
    Node parent{}, child{};
    {
        // The batch ends with this block, and both components wake then, before either has
        // started. That is why the child reads 0 from its parent instead of the parent's
        // startAlpha of 1.
        Scene::AwakeBatch batch(scene);
        parent = Make("Parent", nullptr, 1.0f);
        child = Make("Child", parent.object, 0.5f);
    }
    EXPECT_FLOAT_EQ(child.transparency->parentAlpha, 0.0f);
    Watch(child, "child");
    Frames(1);
    // The child first goes by its startAlpha of 0.5 and reports visible, then computes 0.5 x 0 = 0
    // and reports invisible. The parent starts in the same frame, but its start does not reach the
    // child.
    EXPECT_EQ(events, (std::vector<std::string>{"child visible", "child invisible"}));
    EXPECT_FALSE(child.transparency->visible);
    EXPECT_FLOAT_EQ(WrittenAlpha(child), 0.0f);

    // The immediate call reports how it started, not how it is now.
    events.clear();
    Watch(child, "late");
    EXPECT_EQ(events, (std::vector<std::string>{"late visible"}));

    events.clear();
    // Setting the value the parent already has still pushes it down. The child now gets 0.5 x 1 =
    // 0.5, and both of its handlers hear the change.
    parent.transparency->SetAlpha(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"child visible", "late visible"}));
    EXPECT_FLOAT_EQ(WrittenAlpha(child), 0.5f);
}

TEST_F(TransparencyTest, LateSubscribersHearTheStartStateWhateverHappenedSince) {
    const Node startedVisible = Make("A", nullptr, 1.0f);
    const Node startedInvisible = Make("B", nullptr, 0.0f);
    Frames(1);
    startedVisible.transparency->FadeOut();
    startedInvisible.transparency->FadeIn();
    // Four frames complete the fades and a fifth handles their ends, so nothing is running when
    // the late handlers subscribe.
    Frames(6);
    ASSERT_FALSE(startedVisible.transparency->visible);
    ASSERT_TRUE(startedInvisible.transparency->visible);

    Watch(startedVisible, "A");
    Watch(startedInvisible, "B");
    EXPECT_EQ(events, (std::vector<std::string>{"A visible", "B invisible"}));

    // Unsubscribing removes the handler; nothing else is called.
    events.clear();
    // Subscribing calls nothing here, because this component started visible and the handler
    // listens to Invisible.
    const auto key =
        startedVisible.transparency->Invisible.Subscribe([this] { events.push_back("removed"); });
    startedVisible.transparency->Invisible.Unsubscribe(key);
    startedVisible.transparency->SetAlpha(1.0f);
    startedVisible.transparency->SetAlpha(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"A visible", "A invisible"}));
}

TEST_F(TransparencyTest, FadeInRaisesVisibleAtOnceAndAnimatesFromZero) {
    Node parent{}, child{};
    {
        Scene::AwakeBatch batch(scene);
        parent = Make("Parent", nullptr, 0.0f);
        child = Make("Child", parent.object, 0.5f);
    }
    Frames(1);
    // Invisible only because the inherited factor is 0; its own alpha is 0.5.
    ASSERT_FALSE(child.transparency->visible);
    ASSERT_FLOAT_EQ(child.transparency->Alpha(), 0.5f);

    parent.transparency->SetAlpha(1.0f, false);  // not pushed down: the child still inherits 0
    // The child has started, so Watch reports its start state at once; clearing drops that and
    // leaves only what FadeIn causes.
    Watch(child, "");
    events.clear();
    // What counts is the visible flag, not the own alpha. The child is invisible, so it gets a
    // full fade from 0 even though its alpha is already 0.5.
    Tween& fade = child.transparency->FadeIn();
    EXPECT_EQ(events, (std::vector<std::string>{" visible"}));
    EXPECT_TRUE(child.transparency->visible);
    EXPECT_FLOAT_EQ(fade.duration, kFade);

    std::vector<float> alphas;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        alphas.push_back(child.transparency->Alpha());
    }
    // Starting from the old 0.5 would have given 0.625 first. The fifth frame adds no change; it
    // only lets the fade end and leave the tweener.
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    // The first step finds the combined alpha still at 0.
    EXPECT_EQ(events, (std::vector<std::string>{" visible", " invisible"}));
    EXPECT_EQ(tweener.RunningCount(), 0u);
}

TEST_F(TransparencyTest, FadeInOfAVisibleComponentIsInstant) {
    const Node node = Make("Object", nullptr, 1.0f);
    Frames(1);
    Watch(node, "");
    events.clear();
    bool ended = false;
    // Even a tween of zero duration ends in a later frame, not inside FadeIn, so there is still
    // time to attach the end callback to it.
    Tween& instant = node.transparency->FadeIn().SetOnEnd([&ended] { ended = true; });
    EXPECT_FLOAT_EQ(instant.duration, 0.0f);
    Frames(1);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(node.transparency->Alpha(), 1.0f);
}

// A fade asked for while another runs turns it back from the alpha it has reached; the fade it
// replaces changes nothing more, not even at its end, though whoever waits on it still hears
// that end. Frames are a quarter of the fade, so a whole fade takes four.
struct FadeRace {
    const char* name;
    float startAlpha;
    // Fades asked for in turn, each after the frames before it.
    std::vector<std::pair<int, bool>> framesThenFadeIn;
    std::vector<float> alphasAfter;  // one a frame after the last request
    // Also decides the final label alpha that is expected: 1 when visible, 0 when not.
    bool endsVisible;
    // Expected after the start, without the leading space that the empty tag adds.
    std::vector<std::string> events;
};

TEST_F(TransparencyTest, TheLastFadeAskedForWins) {
    // A replacing fade takes the full four frames for whatever distance is left. For "in during
    // out", one frame brings alpha to 0.75, and the way back to 1 is then covered in steps of
    // 0.0625. For "out, in, out" the alpha goes 0.75, then 0.8125, and the last fade falls by
    // 0.8125 / 4 = 0.203125 a frame. Turning back before reaching 0 raises no event.
    const FadeRace races[] = {
        {"in during out",
         1.0f,
         {{0, false}, {1, true}},
         {0.8125f, 0.875f, 0.9375f, 1.0f, 1.0f, 1.0f},
         true,
         {}},
        {"in in the frame of out",
         1.0f,
         {{0, false}, {0, true}},
         {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
         true,
         {}},
        {"out during in",
         0.0f,
         {{0, true}, {2, false}},
         {0.375f, 0.25f, 0.125f, 0.0f, 0.0f, 0.0f},
         false,
         {"visible", "invisible", "invisible"}},
        {"out, in, out",
         1.0f,
         {{0, false}, {1, true}, {1, false}},
         {0.609375f, 0.40625f, 0.203125f, 0.0f, 0.0f, 0.0f},
         false,
         {"invisible", "invisible"}},
    };
    for (const FadeRace& race : races) {
        SCOPED_TRACE(race.name);
        const Node node = Make(race.name, nullptr, race.startAlpha);
        Frames(1);
        Watch(node, "");
        events.clear();
        std::vector<bool> endsHeard;
        for (const auto& [frames, fadeIn] : race.framesThenFadeIn) {
            // Zero frames puts a request in the same frame as the one before it.
            Frames(frames);
            Transparency& fading = *node.transparency;
            // The callback keeps an index, not a reference to the element, because a later
            // push_back may move the contents of the vector.
            const std::size_t index = endsHeard.size();
            endsHeard.push_back(false);
            (fadeIn ? fading.FadeIn() : fading.FadeOut()).SetOnEnd([&endsHeard, index] {
                endsHeard[index] = true;
            });
        }
        std::vector<float> alphas;
        // Every race lists at least five frames, enough for the last fade to end. The callbacks
        // refer to the local endsHeard, so they have to fire before this iteration is over.
        for (std::size_t i = 0; i < race.alphasAfter.size(); ++i) {
            Frames(1);
            alphas.push_back(node.transparency->Alpha());
        }
        EXPECT_EQ(alphas, race.alphasAfter);
        EXPECT_EQ(node.transparency->visible, race.endsVisible);
        EXPECT_EQ(WrittenAlpha(node), race.endsVisible ? 1.0f : 0.0f);
        std::vector<std::string> expected;
        for (const std::string& e : race.events) {
            expected.push_back(" " + e);
        }
        EXPECT_EQ(events, expected);
        // One entry per request, so the fades that were replaced must have reported their end as
        // well.
        EXPECT_EQ(endsHeard, std::vector<bool>(race.framesThenFadeIn.size(), true));
        EXPECT_EQ(tweener.RunningCount(), 0u);
    }
}

TEST_F(TransparencyTest, FadeOutOfAnInvisibleComponentIsInstantAndEndsNextFrame) {
    const Node node = Make("Object", nullptr, 0.0f);
    Frames(1);
    Watch(node, "");
    events.clear();
    bool ended = false;
    // The component is already invisible, so there is nothing to animate. The end comes with the
    // next frame and, unlike the end of a real fade out, raises no invisible event.
    Tween& instant = node.transparency->FadeOut().SetOnEnd([&ended] { ended = true; });
    EXPECT_FLOAT_EQ(instant.duration, 0.0f);
    EXPECT_FALSE(ended);
    Frames(1);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(node.transparency->Alpha(), 0.0f);
}

TEST_F(TransparencyTest, FadeOutStaysVisibleUntilZeroAndReportsInvisibleTwice) {
    const Node node = Make("Object", nullptr, 1.0f);
    Frames(1);
    Watch(node, "");
    events.clear();
    node.transparency->FadeOut();
    // Three steps of a quarter bring alpha from 1 to 0.25. The component counts as visible for as
    // long as the alpha is above 0.
    Frames(3);
    EXPECT_FLOAT_EQ(node.transparency->Alpha(), 0.25f);
    EXPECT_TRUE(node.transparency->visible);
    EXPECT_TRUE(events.empty());
    Frames(1);  // the last step reaches 0: the alpha update reports it
    EXPECT_EQ(events, (std::vector<std::string>{" invisible"}));
    Frames(1);  // then the end of the fade reports it once more
    EXPECT_EQ(events, (std::vector<std::string>{" invisible", " invisible"}));
    EXPECT_EQ(WrittenAlpha(node), 0.0f);
}

TEST_F(TransparencyTest, AParentFadingOutMakesEveryPropagatedChildInvisible) {
    Node parent{}, child{}, grandchild{};
    {
        Scene::AwakeBatch batch(scene);
        parent = Make("Parent", nullptr, 1.0f);
        child = Make("Child", parent.object, 1.0f);
        grandchild = Make("Grandchild", child.object, 1.0f);
    }
    Frames(1);
    // After the first frame the children still inherit the 0 they read on waking. This push gives
    // them 1, so that they are visible before the fade begins.
    parent.transparency->SetAlpha(1.0f);
    ASSERT_TRUE(grandchild.transparency->visible);
    Watch(child, "child");
    Watch(grandchild, "grandchild");
    events.clear();

    parent.transparency->FadeOut();
    Frames(2);
    EXPECT_FLOAT_EQ(WrittenAlpha(grandchild), 0.5f);
    // The fourth frame of the fade reaches 0 and the fifth ends it. The children report invisible
    // once each, since the second report at a fade's end comes from the fading component alone.
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"child invisible", "grandchild invisible"}));
    EXPECT_FLOAT_EQ(child.transparency->Alpha(), 1.0f) << "the child's own alpha is untouched";
    EXPECT_FLOAT_EQ(WrittenAlpha(grandchild), 0.0f);
}

TEST_F(TransparencyTest, ChildrenInheritAlphaTimesParentAlphaButNotBaseAlpha) {
    Node parent{}, child{}, grandchild{};
    {
        Scene::AwakeBatch batch(scene);
        parent = Make("Parent", nullptr, 1.0f, 0.5f);
        child = Make("Child", parent.object, 1.0f, 0.5f);
        grandchild = Make("Grandchild", child.object, 1.0f);
    }
    Frames(1);
    parent.transparency->SetAlpha(1.0f);
    child.transparency->SetAlpha(0.5f);
    // Traced down the tree as own x inherited x base, the parent writes 1 x 1 x 0.5 = 0.5 and the
    // child 0.5 x 1 x 0.5 = 0.25. The grandchild inherits 0.5 x 1 = 0.5, without the child's base
    // alpha, and writes 0.5.
    EXPECT_FLOAT_EQ(WrittenAlpha(parent), 0.5f);
    EXPECT_FLOAT_EQ(child.transparency->parentAlpha, 1.0f);
    EXPECT_FLOAT_EQ(WrittenAlpha(child), 0.25f);
    EXPECT_FLOAT_EQ(grandchild.transparency->parentAlpha, 0.5f);
    EXPECT_FLOAT_EQ(WrittenAlpha(grandchild), 0.5f);

    // Without propagation only the object itself changes.
    parent.transparency->SetAlpha(0.0f, false);
    EXPECT_FLOAT_EQ(WrittenAlpha(parent), 0.0f);
    EXPECT_FLOAT_EQ(WrittenAlpha(grandchild), 0.5f);
}

TEST_F(TransparencyTest, AChildWithoutTransparencyCutsOffItsSubtree) {
    Node parent{}, below{};
    {
        Scene::AwakeBatch batch(scene);
        parent = Make("Parent", nullptr, 1.0f);
        // Has no Transparency of its own. The search for children stops at it, and the object
        // below it is treated like a root, with nothing inherited.
        GameObject& plain = scene.CreateObject("Plain", &parent.object->transform());
        below = Make("Below", &plain, 1.0f);
    }
    Frames(1);
    EXPECT_TRUE(parent.transparency->children.empty());
    parent.transparency->SetAlpha(0.0f);
    EXPECT_TRUE(below.transparency->visible);
    EXPECT_FLOAT_EQ(WrittenAlpha(below), 1.0f);
}

TEST_F(TransparencyTest, SecondaryAlphaBlendsOverTheFadeAndIsCopiedDown) {
    Node parent{}, child{}, grandchild{};
    {
        Scene::AwakeBatch batch(scene);
        parent = Make("Parent", nullptr, 1.0f);
        child = Make("Child", parent.object, 1.0f);
        grandchild = Make("Grandchild", child.object, 1.0f);
    }
    Frames(1);
    parent.transparency->SetAlpha(1.0f);
    child.transparency->secondaryAlpha = 0.8f;  // replaced, not multiplied

    parent.transparency->ChangeSecondaryAlpha(0.3f);
    // Two of four frames are half the way from 1 to 0.3, which is 0.65. Own and base alphas are 1
    // throughout the tree, so the written alpha equals the secondary one. The child's 0.8 plays no
    // part in the result.
    Frames(2);
    for (const Node* node : {&parent, &child, &grandchild}) {
        SCOPED_TRACE(node->object->name());
        EXPECT_FLOAT_EQ(node->transparency->secondaryAlpha, 0.65f);
        EXPECT_FLOAT_EQ(WrittenAlpha(*node), 0.65f);
    }
    Frames(3);
    for (const Node* node : {&parent, &child, &grandchild}) {
        SCOPED_TRACE(node->object->name());
        EXPECT_FLOAT_EQ(node->transparency->secondaryAlpha, 0.3f);
        EXPECT_FLOAT_EQ(WrittenAlpha(*node), 0.3f);
        EXPECT_TRUE(node->transparency->visible);
    }

    // Down to 0 the alpha update turns them invisible; the blend starts from the current 0.3.
    Watch(grandchild, "grandchild");
    events.clear();
    parent.transparency->ChangeSecondaryAlpha(0.0f);
    // Half the way from 0.3 to 0 is 0.15. The next two frames reach 0, and the grandchild reports
    // it once.
    Frames(2);
    EXPECT_FLOAT_EQ(parent.transparency->secondaryAlpha, 0.15f);
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"grandchild invisible"}));
}

TEST_F(TransparencyTest, SetColorPaintsTheSubtreeWithTheGivenOrTheOwnAlpha) {
    Node parent{}, child{};
    {
        Scene::AwakeBatch batch(scene);
        parent = Make("Parent", nullptr, 1.0f);
        child = Make("Child", parent.object, 1.0f, 0.5f);
    }
    Frames(1);
    parent.transparency->SetAlpha(0.5f);  // combined: parent 0.5, child 0.25
    constexpr Rgba kRed{1.0f, 0.0f, 0.0f, 0.9f};

    // With true, the alpha in kRed is ignored and each component uses its own combined alpha.
    // Without it, as in the call further down, the whole subtree gets the given 0.9.
    parent.transparency->SetColor(kRed, true);
    EXPECT_EQ(parent.label->color(), kRed.WithAlpha(0.5f));
    EXPECT_EQ(child.label->color(), kRed.WithAlpha(0.25f));

    parent.transparency->SetColor(kRed);
    EXPECT_EQ(parent.label->color(), kRed);
    EXPECT_EQ(child.label->color(), kRed);
    // Painting changes the labels alone: the child's own alpha and visible flag are as before,
    // although its label now shows 0.9.
    EXPECT_FLOAT_EQ(child.transparency->Alpha(), 1.0f);
    EXPECT_TRUE(child.transparency->visible);

    // The written alpha lasts until the next alpha update.
    parent.transparency->SetAlpha(0.5f);
    // The alpha update brings back 1 x 0.5 x 0.5 = 0.25 and keeps the red, because it writes no
    // other channel.
    EXPECT_EQ(child.label->color(), kRed.WithAlpha(0.25f));
}

TEST_F(TransparencyTest, EveryColourBearingComponentOfTheObjectIsFaded) {
    GameObject& object = scene.CreateObject("Object");
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetColor(kOpaqueTeal);
    Image& image = object.AddComponent<Image>();
    image.SetColor(kOpaqueTeal);
    // Given no colour here, so white is what the check further down expects it to keep.
    RawImage& rawImage = object.AddComponent<RawImage>();
    auto authored = std::make_shared<Material>(Material{"Stone", kOpaqueTeal});
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(authored);
    // Shares the authored material without being faded, so it would show a fade that wrote to the
    // shared material.
    MeshRenderer& neighbour = scene.CreateObject("Neighbour").AddComponent<MeshRenderer>();
    neighbour.SetSharedMaterial(authored);
    // The bindings are made on waking, so the colour components come first.
    Transparency& transparency = object.AddComponent<Transparency>();
    transparency.startAlpha = 0.5f;
    Frames(1);

    EXPECT_EQ(label.color(), kOpaqueTeal.WithAlpha(0.5f));
    EXPECT_EQ(image.color(), kOpaqueTeal.WithAlpha(0.5f));
    EXPECT_EQ(rawImage.color(), Rgba::White().WithAlpha(0.5f));
    EXPECT_EQ(renderer.material().color, kOpaqueTeal.WithAlpha(0.5f));
    EXPECT_EQ(authored->color, kOpaqueTeal) << "the authored material is shared and stays";
    EXPECT_EQ(neighbour.sharedMaterial(), authored);

    // A colour component that goes away is skipped from then on.
    scene.Destroy(image);
    // The image goes at the end of this frame; the update after it must cope with a binding whose
    // component no longer exists.
    Frames(1);
    transparency.SetAlpha(0.25f);
    EXPECT_EQ(label.color(), kOpaqueTeal.WithAlpha(0.25f));
}

TEST_F(TransparencyTest, FadesStopWhenTheObjectIsDestroyed) {
    Node parent{}, child{};
    {
        Scene::AwakeBatch batch(scene);
        parent = Make("Parent", nullptr, 1.0f);
        child = Make("Child", parent.object, 1.0f);
    }
    Frames(1);
    parent.transparency->FadeOut();
    // Runs on the child's own Transparency, so there are two tweens at once: this one and the
    // parent's fade.
    child.transparency->ChangeSecondaryAlpha(0.0f);
    Frames(1);
    scene.Destroy(*child.object);
    Frames(1);  // the child goes at the end of this frame; the parent still reaches it
    // The child is gone by now, but its tween is still counted; it drops out during the next
    // frame.
    EXPECT_EQ(tweener.RunningCount(), 2u);
    Frames(1);
    EXPECT_EQ(tweener.RunningCount(), 1u) << "the child's tween left with its object";
    // Three frames of the fade have passed, 1 - 3 x 0.25 = 0.25, so losing the child did not
    // disturb the parent's fade.
    EXPECT_FLOAT_EQ(parent.transparency->Alpha(), 0.25f);
    scene.Destroy(*parent.object);
    Frames(2);
    EXPECT_EQ(tweener.RunningCount(), 0u);
}

TEST_F(TransparencyTest, AClonedTreeKeepsItsAuthoredFieldsAndFindsItsOwnChildren) {
    // The other tests of this fixture add components directly and do without registration.
    engine::RegisterRenderComponents();
    RegisterMotionComponents();
    Node original{}, child{};
    {
        Scene::AwakeBatch batch(scene);
        original = Make("Template", nullptr, 0.75f, 0.5f);
        // Replaces the 0.5 set by Make, so the check on the copy looks for a value of its own.
        original.transparency->fadeDuration = 2.0f;
        child = Make("Child", original.object, 1.0f);
    }
    GameObject& copy = scene.Clone(*original.object, nullptr);
    Transparency& copied = *copy.GetComponent<Transparency>();
    EXPECT_FLOAT_EQ(copied.baseAlpha, 0.5f);
    EXPECT_FLOAT_EQ(copied.fadeDuration, 2.0f);
    EXPECT_FLOAT_EQ(copied.startAlpha, 0.75f);
    // No frame has run since Clone, so the list of children is already filled when the copy wakes.
    // It must point into the copy's tree, or fading the copy would change the original's child.
    ASSERT_EQ(copied.children.size(), 1u);
    EXPECT_EQ(copied.children[0].Get(),
              copy.transform().GetChild(0)->gameObject().GetComponent<Transparency>());
    // The copy has not started yet, so its label still has the colour it was cloned with. The next
    // frame writes 0.75 x 0.5 = 0.375.
    EXPECT_EQ(copy.GetComponent<TextLabel>()->color(), kOpaqueTeal);
    Frames(1);
    EXPECT_FLOAT_EQ(copy.GetComponent<TextLabel>()->color().a, 0.375f);
}

}  // namespace
}  // namespace rollover
