/*
 * Holds one active page and replaces it whenever SELECT_CUBE is entered or a page is turned:
 * UpdatePage sends the old page out, clones a new one from the template and lets it settle the
 * page number. The reverse flag is handed on to both pages' buttons, so the old and the new page
 * move in the same direction: leftwards for the next page, rightwards for the previous one.
 */
#include "UI/CubeSelectBook.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/GameManager.h"
#include "Puzzle/InputEvents.h"
#include "UI/CubeSelectPage.h"
#include "UI/UIElement.h"

namespace rollover {
namespace {

void SetElementEnabled(const engine::Ref<UIElement>& element, bool enabled) {
    if (UIElement* alive = element.Get()) {
        enabled ? alive->Enable() : alive->Disable();
    }
}

}  // namespace

void CubeSelectBook::Start() {
    // No page has been shown yet, so there is nothing to turn back to; UpdatePage decides from
    // then on.
    SetElementEnabled(prevPageButton, false);
    InputEvents& input = InputEvents::Get();
    subscriptions_.push_back(
        input.OnNextPage.SubscribeScoped(engine::Bind<&CubeSelectBook::HandleNextPage>(this)));
    subscriptions_.push_back(input.OnPreviousPage.SubscribeScoped(
        engine::Bind<&CubeSelectBook::HandlePreviousPage>(this)));
    auto& states = GameManager::Get().StateProvider();
    subscriptions_.push_back(states.OnStateEnter.SubscribeScoped(
        engine::Bind<&CubeSelectBook::HandleGameStateEnter>(this)));
    subscriptions_.push_back(states.OnStateLeave.SubscribeScoped(
        engine::Bind<&CubeSelectBook::HandleGameStateLeave>(this)));
}

void CubeSelectBook::HandleGameStateEnter(GameState gameState) {
    if (gameState == GameState::SELECT_CUBE) {
        UpdatePage(false);
    }
}

void CubeSelectBook::HandleGameStateLeave(GameState gameState) {
    if (gameState == GameState::SELECT_CUBE) {
        Clear(false);
    }
}

void CubeSelectBook::HandleNextPage() {
    ++pageIndex;
    UpdatePage(true);
}

// On page 0 this asks for page -1, which CubeSelectPage::Enter clamps back to 0.
void CubeSelectBook::HandlePreviousPage() {
    --pageIndex;
    UpdatePage(false);
}

void CubeSelectBook::UpdatePage(bool reverse) {
    Clear(reverse);
    const CubeSelectPage* prototype = cubeSelectPage.Get();
    if (!prototype) {
        SetElementEnabled(prevPageButton, pageIndex != 0);
        return;
    }
    engine::GameObject& clone = scene().Clone(prototype->gameObject(), &transform());
    CubeSelectPage* page = clone.GetComponent<CubeSelectPage>();
    activePage = page;
    bool isLast = false;
    // Enter returns the page it really shows, and the buttons below depend on that corrected
    // number: asked for page 5 when the last is 3, it stores 3 and the next button is disabled.
    pageIndex = page->Enter(pageIndex, reverse, isLast);
    SetElementEnabled(prevPageButton, pageIndex != 0);
    SetElementEnabled(nextPageButton, !isLast);
}

void CubeSelectBook::Clear(bool reverse) {
    // A page leaves once: after its exit it is no longer the book's to clear.
    if (CubeSelectPage* page = activePage.Get()) {
        page->Exit(reverse);
    }
    activePage = nullptr;
}

}  // namespace rollover
