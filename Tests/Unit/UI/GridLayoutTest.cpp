#include "Engine/UI/GridLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Scene/Scene.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {
namespace {

// A 1080 x 1920 canvas holding a 700 x 500 grid at its centre, with a given number of cells.
class GridLayoutTest : public ::testing::Test {
protected:
    GridLayoutTest() {
        canvas.AddComponent<RectTransform>();
        scaler = &canvas.AddComponent<CanvasScaler>();
        grid.transform().SetParent(&canvas.transform(), false);
        gridRect.size = {700, 500};
        gridRect.anchorMin = gridRect.anchorMax = {0.5f, 0.5f};
        layout.cellSize = {200, 150};
    }

    void AddCells(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject& cell = scene.CreateObject("Cell", &grid.transform());
            cells.push_back(&cell.AddComponent<RectTransform>());
        }
    }

    // A cell's centre on screen.
    static Float2 Centre(const RectTransform& cell) {
        const Float3 pivot = cell.transform().position();
        const Rect own = cell.rect();
        return Float2{pivot.x, pivot.y} + own.center();
    }

    void LayOut() { scaler->LayOut(1080, 1920); }

    Scene scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    CanvasScaler* scaler = nullptr;
    GameObject& grid = scene.CreateObject("Grid");
    RectTransform& gridRect = grid.AddComponent<RectTransform>();
    GridLayout& layout = grid.AddComponent<GridLayout>();
    std::vector<RectTransform*> cells;
};

// The grid's rectangle spans x 190..890 and y 710..1210 on screen; 3 cells of 200 fit across.
TEST_F(GridLayoutTest, CellsFillRowsFromTheStartCorner) {
    struct Case {
        GridCorner corner;
        Float2 first, second, fourth;  // the fourth starts the second row
    };
    const std::vector<Case> cases = {
        {GridCorner::UPPER_LEFT, {290, 1135}, {490, 1135}, {290, 985}},
        {GridCorner::UPPER_RIGHT, {790, 1135}, {590, 1135}, {790, 985}},
        {GridCorner::LOWER_LEFT, {290, 785}, {490, 785}, {290, 935}},
        {GridCorner::LOWER_RIGHT, {790, 785}, {590, 785}, {790, 935}},
    };
    AddCells(4);
    for (const Case& each : cases) {
        layout.startCorner = each.corner;
        LayOut();
        EXPECT_EQ(layout.ColumnCount(), 3);
        EXPECT_EQ(Centre(*cells[0]), each.first) << static_cast<int>(each.corner);
        EXPECT_EQ(Centre(*cells[1]), each.second) << static_cast<int>(each.corner);
        EXPECT_EQ(Centre(*cells[3]), each.fourth) << static_cast<int>(each.corner);
        EXPECT_EQ(cells[3]->rect().width, 200.0f);
        EXPECT_EQ(cells[3]->rect().height, 150.0f);
    }
}

// Spacing takes room between cells only; centred, the used block sits in the middle.
TEST_F(GridLayoutTest, SpacingAndCentringPlaceTheBlockOfCells) {
    layout.spacing = {50, 25};
    AddCells(4);
    LayOut();
    EXPECT_EQ(layout.ColumnCount(), 3) << "3 x 200 + 2 x 50 = 700 fits exactly";
    EXPECT_EQ(layout.RowCount(), 3);
    EXPECT_EQ(Centre(*cells[1]), (Float2{540, 1135}));
    EXPECT_EQ(Centre(*cells[3]), (Float2{290, 960}));

    layout.spacing = {0, 0};
    layout.centerCells = true;
    cells.back()->gameObject().SetActive(false);  // inactive children keep their cell
    LayOut();
    // Two rows of 3 and 1 cells: 600 x 300 in the middle of 700 x 500.
    EXPECT_EQ(Centre(*cells[0]), (Float2{340, 1035}));
    EXPECT_EQ(Centre(*cells[3]), (Float2{340, 885}));
}

// A child's own pivot is kept; the place survives the next layouts, a rectangle narrower than
// one cell still holds one column, and a switched-off grid leaves its children alone.
TEST_F(GridLayoutTest, PlacesStayPutAcrossLayoutsAndANarrowGridHasOneColumn) {
    AddCells(2);
    cells[1]->pivot = {0, 1};
    LayOut();
    LayOut();
    EXPECT_EQ(Centre(*cells[1]), (Float2{490, 1135}));

    gridRect.size = {120, 500};
    LayOut();
    EXPECT_EQ(layout.ColumnCount(), 1);
    EXPECT_EQ(Centre(*cells[1]), (Float2{540 - 60 + 100, 1210 - 75 - 150}));

    layout.cellSize = {0, 0};
    LayOut();
    EXPECT_EQ(layout.ColumnCount(), 1) << "a cell without size still takes a column";

    layout.SetEnabled(false);
    cells[0]->SetAnchoredPosition({5, 5});
    LayOut();
    EXPECT_EQ(cells[0]->anchoredPosition(), (Float2{5, 5})) << "switched off, it places nothing";
}

}  // namespace
}  // namespace rollover::engine
