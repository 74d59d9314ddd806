#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// The orthographic half-height that spans `size` world units to each side horizontally on a
// screen of this shape, but never less than `minHalfHeight`. A screen without pixels yet counts
// as square rather than dividing by zero.
float FitHalfHeight(float size, float minHalfHeight, int screenWidth, int screenHeight);

// Fits the orthographic camera on its object to the screen's shape when it starts, so that the
// view always spans `size` world units to each side horizontally, on any screen; and again
// whenever the screen changes size (a window resized, a phone turned). A camera on the cube can
// widen its view with the active cube's faces, so that a small cube fills a phone's width and a
// large one still keeps clear of the controls.
class CubeCamera : public engine::Component {
public:
    // Authored: half the view's horizontal extent in world units.
    float size = 10.0f;
    // Authored: the least half-height, so that a wide screen keeps the cube's height in sight
    // rather than cutting it off; 0 leaves the horizontal fit alone on every screen.
    float minHalfHeight = 0.0f;
    // Authored: how much wider, as a fraction of the view for faces of three fields, the view
    // grows for each field a face of the active cube has beyond three; 0 leaves it alone.
    float growthPerField = 0.0f;

    // The orthographic half-height that gives that extent on the current screen.
    float CalcSize() const;

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    void Fit();

    // Fields along a face of the active cube; three without an authored one.
    static int ActiveCubeFields();

    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    int fittedFields_ = 0;
};

}  // namespace rollover
