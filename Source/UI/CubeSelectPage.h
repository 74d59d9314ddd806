#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace rollover {

class CubeSelectButton;

// One page of the selection book: as many cube buttons as its rectangle has cells of its grid
// layout, cloned from the button template for the cubes of its page number. Once its buttons
// have left after an exit, the page removes itself.
class CubeSelectPage : public engine::Component {
public:
    // Authored: the cube button template.
    engine::Ref<CubeSelectButton> button;

    // Fills the page with the buttons of page number `page`, kept within the pages the cubes
    // fill at this page's size, and slides them in. Returns the page number shown; isLast tells
    // whether no cube lies beyond it.
    int Enter(int page, bool reverse, bool& isLast);
    // Slides every button of the page out.
    void Exit(bool reverse);

    // Cells across times cells down, spacing and margins not counted.
    int CalcPageSize() const;

protected:
    void Update(float deltaTime) override;

private:
    bool exiting_ = false;
};

}  // namespace rollover
