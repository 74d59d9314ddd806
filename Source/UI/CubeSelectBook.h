#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Flow/GameState.h"

namespace rollover {

class CubeSelectPage;
class UIElement;

// The paged book of cubes shown in SELECT_CUBE: each entry shows a fresh page of the page last
// shown, each page turn slides the old page's buttons out and a new page's in, and leaving the
// book slides the buttons out. The page-turn buttons are enabled where there is a page to turn
// to.
class CubeSelectBook : public engine::Component {
public:
    // Authored.
    engine::Ref<CubeSelectPage> cubeSelectPage;  // the page template
    engine::Ref<UIElement> prevPageButton;
    engine::Ref<UIElement> nextPageButton;

    engine::Ref<CubeSelectPage> activePage;  // the page shown last, until it is cleared
    // The page shown last; a page shown is kept within those that exist at the screen's size.
    int pageIndex = 0;

    void HandleGameStateEnter(GameState gameState);
    void HandleGameStateLeave(GameState gameState);

protected:
    void Start() override;

private:
    void HandleNextPage();
    void HandlePreviousPage();
    void UpdatePage(bool reverse);
    void Clear(bool reverse);

    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace rollover
