#include "Engine/UI/VerticalLayout.h"

#include <gtest/gtest.h>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {
namespace {

// A column 600 high: children of different heights and pivots stack from its top edge down,
// below the padding and `spacing` apart, keeping their own x; an inactive child takes no room,
// and a later layout pass of the canvas keeps the places.
TEST(VerticalLayout, StacksActiveChildrenFromTheTopWhateverTheirPivots) {
    Scene scene;
    GameObject& column = scene.CreateObject("Column");
    column.AddComponent<RectTransform>().size = {400.0f, 600.0f};
    VerticalLayout& layout = column.AddComponent<VerticalLayout>();
    layout.spacing = 10.0f;
    layout.paddingTop = 20.0f;

    struct Child {
        float height;
        Float2 pivot;
        bool active;
        float x;
    };
    const Child children[] = {{100.0f, {0.5f, 0.5f}, true, 0.0f},
                              {50.0f, {0.5f, 0.5f}, false, 0.0f},
                              {80.0f, {0.5f, 1.0f}, true, -30.0f},
                              {40.0f, {0.0f, 0.0f}, true, 12.0f}};
    std::vector<GameObject*> objects;
    for (const Child& child : children) {
        GameObject& object = scene.CreateObject("Row", &column.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.size = {300.0f, child.height};
        rect.pivot = child.pivot;
        object.transform().SetLocalPosition({child.x, -999.0f, 0.0f});
        object.SetActive(child.active);
        objects.push_back(&object);
    }

    layout.Arrange();
    LayOutChildren(column);

    // Tops at 300 - 20 = 280, then 280 - 100 - 10 = 170, then 170 - 80 - 10 = 80.
    const float expectedY[] = {230.0f, -999.0f, 170.0f, 40.0f};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Float3 local = objects[i]->transform().localPosition();
        EXPECT_FLOAT_EQ(local.y, expectedY[i]) << i;
        EXPECT_FLOAT_EQ(local.x, children[i].x) << i;
    }
}

}  // namespace
}  // namespace rollover::engine
