#include "Engine/UI/VerticalLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {
namespace {

// A column 600 high (from -300 to 300 about its centre pivot): rows of different heights and
// pivots stack in child order against the top or the bottom edge, `padding` from it and
// `spacing` apart, keeping their own x; an inactive row takes no room, and a later layout pass
// of the canvas keeps the places.
TEST(VerticalLayout, StacksActiveChildrenAgainstAnEdgeWhateverTheirPivots) {
    struct Row {
        float height;
        Float2 pivot;
        bool active;
        float x;
    };
    const Row rows[] = {{100.0f, {0.5f, 0.5f}, true, 0.0f},
                        {50.0f, {0.5f, 0.5f}, false, 0.0f},
                        {80.0f, {0.5f, 1.0f}, true, -30.0f},
                        {40.0f, {0.0f, 0.0f}, true, 12.0f}};
    struct Case {
        bool alignBottom;
        std::vector<float> y;  // of each row's pivot; the inactive row stays where it was
    };
    // Top: tops at 300 - 20 = 280, 280 - 110 = 170, 170 - 90 = 80. Bottom: the column is
    // 100 + 80 + 40 + 2 * 10 = 240 high, so its top is at -300 + 20 + 240 = -40.
    for (const Case& c : {Case{false, {230.0f, -999.0f, 170.0f, 40.0f}},
                          Case{true, {-90.0f, -999.0f, -150.0f, -280.0f}}}) {
        SCOPED_TRACE(c.alignBottom ? "bottom" : "top");
        Scene scene;
        GameObject& column = scene.CreateObject("Column");
        column.AddComponent<RectTransform>().size = {400.0f, 600.0f};
        VerticalLayout& layout = column.AddComponent<VerticalLayout>();
        layout.spacing = 10.0f;
        layout.padding = 20.0f;
        layout.alignBottom = c.alignBottom;
        std::vector<GameObject*> objects;
        for (const Row& row : rows) {
            GameObject& object = scene.CreateObject("Row", &column.transform());
            RectTransform& rect = object.AddComponent<RectTransform>();
            rect.size = {300.0f, row.height};
            rect.pivot = row.pivot;
            object.transform().SetLocalPosition({row.x, -999.0f, 0.0f});
            object.SetActive(row.active);
            objects.push_back(&object);
        }

        LayOutChildren(column);
        LayOutChildren(column);  // a second pass keeps the places

        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Float3 local = objects[i]->transform().localPosition();
            EXPECT_FLOAT_EQ(local.y, c.y[i]) << i;
            EXPECT_FLOAT_EQ(local.x, rows[i].x) << i;
        }
    }
}

}  // namespace
}  // namespace rollover::engine
