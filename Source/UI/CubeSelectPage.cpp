#include "UI/CubeSelectPage.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/GridLayout.h"
#include "Engine/UI/RectTransform.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/CubeManager.h"
#include "UI/CubeSelectButton.h"

namespace rollover {
namespace {

// Whole cells of `cell` in `extent`; none for a cell without size.
int CellsIn(float extent, float cell) {
    // Written as negated comparisons so that NaN also ends up here.
    if (!(cell > 0.0f) || !(extent > 0.0f)) {
        return 0;
    }
    // Bounded so that a page's size times a page number stays well inside the integers.
    return static_cast<int>(std::min(std::floor(extent / cell), 1.0e4f));
}

}  // namespace

int CubeSelectPage::CalcPageSize() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const auto* grid = gameObject().GetComponent<engine::GridLayout>();
    if (!rect || !grid) {
        return 0;
    }
    const engine::Rect area = rect->rect();
    // An area of 500 by 320 with cells of 100 by 100 holds 5 * 3 = 15 buttons.
    return CellsIn(area.width, grid->cellSize.x) * CellsIn(area.height, grid->cellSize.y);
}

int CubeSelectPage::Enter(int page, bool reverse, bool& isLast) {
    // A fresh clone has not been laid out yet; its size comes from where it hangs.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        if (const engine::Transform* parent = transform().parent()) {
            if (const auto* above = parent->gameObject().GetComponent<engine::RectTransform>()) {
                rect->LayOutIn(above->rect());
            }
        }
    }

    const int size = CalcPageSize();
    const int total = CubeManager::Get().CountCubes();
    // The page asked for may not exist at this size: the book remembers its page across a
    // turn of the phone, and pages of another shape hold another number of cubes. A page
    // without a cell is the only one.
    const int lastPage = size > 0 && total > 0 ? (total - 1) / size : 0;
    page = std::clamp(page, 0, lastPage);
    isLast = page == lastPage;

    const CubeSelectButton* prototype = button.Get();
    if (!prototype) {
        return page;
    }
    const int start = size * page;  // at most total - 1, as page is at most lastPage
    const int end = start + std::min(size, total - start);
    for (int number = start; number < end; ++number) {
        engine::GameObject& clone = scene().Clone(prototype->gameObject(), &transform());
        const CubeIdentifier id(number / CubeIdentifier::WOLRD_SIZE,
                                number % CubeIdentifier::WOLRD_SIZE);
        clone.SetName("Cube " + id.ToString());
        auto* made = clone.GetComponent<CubeSelectButton>();
        made->SetCubeIdentifier(id);
        made->Enter(reverse);
    }
    return page;
}

void CubeSelectPage::Exit(bool reverse) {
    for (CubeSelectButton* each : gameObject().GetComponentsInChildren<CubeSelectButton>(true)) {
        each->Exit(reverse);
    }
    exiting_ = true;
}

void CubeSelectPage::Update(float /*deltaTime*/) {
    // The flag matters because a page without buttons has no children while it is shown either.
    // Any child counts, not just buttons, so one that stays keeps the page alive.
    if (exiting_ && transform().children().empty()) {
        scene().Destroy(gameObject());
    }
}

}  // namespace rollover
