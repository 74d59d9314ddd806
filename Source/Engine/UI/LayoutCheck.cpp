/*
 * Lays out a scene's canvases for a given screen size and reports in words what would look or work
 * badly there. CheckLayout places each active root canvas, then a LayoutChecker walks it in
 * drawing order, checking texts and widgets as it meets them and remembering the panels passed on
 * the way as backgrounds for later text. Overlaps between widgets are checked last, when the whole
 * list is known. Positions on screen are in pixels with y up, while the fit of a text is measured
 * in its rectangle's own units.
 */
#include "Engine/UI/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "Engine/Core/Quoted.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Input/Screen.h"
#include "Engine/Math/Contrast.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextLabel.h"

namespace rollover::engine {
namespace {

// Rounds to the nearest whole number for the messages; the checks themselves compare the unrounded
// values.
std::string Pixels(float value) {
    return std::to_string(std::lround(value));
}

std::string Extent(const Rect& rect) {
    return Pixels(rect.width) + "x" + Pixels(rect.height);
}

// "x 10..210, y 64..184"
std::string Span(const Rect& rect) {
    return "x " + Pixels(rect.x) + ".." + Pixels(rect.xMax()) + ", y " + Pixels(rect.y) + ".." +
           Pixels(rect.yMax());
}

// The object's name with its ancestors', from the canvas down: "Menu/Play Button".
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        path = up->gameObject().name() + "/" + path;
    }
    return Quoted(path);
}

// A rectangle as placed on screen, in pixels (y up): its corners in order around it, as the
// hierarchy places, scales and turns it about the screen axis.
struct Quad {
    // Lower left, lower right, upper right, upper left before any turning. Height depends on this
    // order, taking the side from corner 0 to corner 3, and OverlapDepth takes neighbours as
    // edges.
    std::array<Float2, 4> corners;

    // Its bounds on screen.
    Rect Bounds() const {
        float xMin = corners[0].x, yMin = corners[0].y, xMax = xMin, yMax = yMin;
        for (const Float2& corner : corners) {
            xMin = std::min(xMin, corner.x);
            yMin = std::min(yMin, corner.y);
            xMax = std::max(xMax, corner.x);
            yMax = std::max(yMax, corner.y);
        }
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    // Its own height on screen, along its turned y axis.
    float Height() const { return (corners[3] - corners[0]).Length(); }
};

Quad ScreenQuad(const RectTransform& rect) {
    return Quad{rect.ScreenCorners()};
}

// How far two convex quads overlap: the least distance that would part them along one of their
// edges' normals (separating axes); zero or less when they are apart.
float OverlapDepth(const Quad& a, const Quad& b) {
    // Two upright 100 px squares, the second moved 90 px right and 20 px up, share 10 px along x
    // and 80 px along y, so the depth is 10.
    float depth = INFINITY;
    for (const Quad* quad : {&a, &b}) {
        // Opposite sides of a rectangle are parallel, so two neighbouring edges of each quad give
        // all the axes needed.
        for (std::size_t i = 0; i < 2; ++i) {
            const Float2 edge = quad->corners[i + 1] - quad->corners[i];
            const float length = edge.Length();
            if (length <= 0.0f) {
                return 0.0f;  // a rectangle without area overlaps nothing
            }
            // Dividing by the length makes this a unit vector, so the projections, and with them
            // the depth, are in pixels.
            const Float2 axis{-edge.y / length, edge.x / length};
            const auto project = [&](const Quad& q) {
                float low = INFINITY, high = -INFINITY;
                for (const Float2& corner : q.corners) {
                    const float along = corner.x * axis.x + corner.y * axis.y;
                    low = std::min(low, along);
                    high = std::max(high, along);
                }
                return std::pair{low, high};
            };
            const auto [lowA, highA] = project(a);
            const auto [lowB, highB] = project(b);
            // The shared stretch of the two projections; it is negative where there is a gap, and
            // one such axis is enough to make the result negative.
            depth = std::min(depth, std::min(highA, highB) - std::max(lowA, lowB));
        }
    }
    return depth;
}

// The alpha an object draws with: its image's, raw image's or label's, whichever is highest;
// below zero when it has none of them.
float OwnAlpha(const GameObject& object) {
    float alpha = -1.0f;
    if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
        alpha = std::max(alpha, image->color().a);
    }
    if (const RawImage* raw = object.GetComponent<RawImage>(); raw && raw->enabled()) {
        alpha = std::max(alpha, raw->color().a);
    }
    if (const TextLabel* label = object.GetComponent<TextLabel>(); label && label->enabled()) {
        alpha = std::max(alpha, label->color().a);
    }
    return alpha;
}

// A widget is seen by what it or its children draw (a clear hit area may carry a drawn icon).
bool Drawn(const GameObject& object) {
    // The object's own active state is not looked at here: Visit has already turned away inactive
    // objects, and the loop below tests the children.
    if (OwnAlpha(object) > 0.0f) {
        return true;
    }
    for (const Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy() && Drawn(child->gameObject())) {
            return true;
        }
    }
    return false;
}

bool IsAncestor(const GameObject& ancestor, const GameObject& object) {
    for (const Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        if (&up->gameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// Keeps the turned quad, not just its bounds, because two turned widgets can be apart while their
// bounds overlap. The pointer is borrowed from the scene, so the scene's objects must outlive the
// check.
struct ShownWidget {
    const Selectable* widget;
    Quad onScreen;
};

// A drawn rectangle that what comes after it may lie on: a panel, a button's face.
struct Backing {
    Rect onScreen;
    Rgba color;  // its alpha how much of what is behind it it covers
};

// The image's face as a backing, when it draws one (an icon draws strokes only).
std::optional<Backing> BackingOf(const GameObject& object) {
    const Image* image = object.GetComponent<Image>();
    if (image == nullptr || !image->enabled() || image->icon != Icon::NONE ||
        image->color().a <= 0.0f) {
        return std::nullopt;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    Rgba color = image->color();
    if (!image->backdrop.empty()) {
        // The blurred frame shows through the tint, and that is the sky and the cube behind.
        color.a *= image->backdropTint;
    }
    return Backing{ScreenQuad(*rect).Bounds(), color};
}

// The outer rectangle is in effect widened by the tolerance on each side: with a tolerance of 1, a
// span of -0.5 to 100.5 still lies within 0 to 100, and one starting at -2 does not.
bool Contains(const Rect& outer, const Rect& inner, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.xMax() <= outer.xMax() + tolerance && inner.yMax() <= outer.yMax() + tolerance;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a zero extent instead of a negative one.
    return {x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
}

std::string Ratio(float ratio) {
    // Works in whole tenths to print one decimal: 3.27 becomes 33 tenths and reads "3.3:1".
    const long tenths = std::lround(ratio * 10.0f);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ":1";
}

// Gathers the faults of one check. Call Visit for each canvas root in drawing order, then
// CheckOverlaps once, then TakeReport, which empties the report. The lists of backings and widgets
// grow over all the visited roots, so a panel of an earlier canvas counts as behind the text of a
// later one.
class LayoutChecker {
public:
    LayoutChecker(int width, int height, const LayoutRules& rules)
        : screen_{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
          safe_{rules.safeArea.left, rules.safeArea.bottom,
                std::max(0.0f, screen_.width - rules.safeArea.left - rules.safeArea.right),
                std::max(0.0f, screen_.height - rules.safeArea.top - rules.safeArea.bottom)},
          rules_(rules) {}

    // Handles the object before its children, and returning early on an inactive object skips
    // everything below it as well.
    void Visit(const GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        // The backing has to be recorded before the text is checked, so that a label on the same
        // object as its panel is measured against that panel.
        if (std::optional<Backing> backing = BackingOf(object)) {
            backings_.push_back(*backing);
        }
        if (const TextLabel* label = object.GetComponent<TextLabel>();
            label && label->enabled() && label->color().a > 0.0f && !label->text().empty()) {
            CheckText(*label);
        }
        // A widget with nothing drawn on it or below it is left out of the count, the size checks
        // and the overlaps.
        if (const Selectable* widget = object.GetComponent<Selectable>();
            widget && widget->enabled() && Drawn(object)) {
            CheckWidget(*widget);
        }
        for (const Transform* child : object.transform().children()) {
            Visit(child->gameObject());
        }
    }

    // Pairs of widgets that overlap, once all are known.
    void CheckOverlaps() {
        for (std::size_t i = 0; i < widgets_.size(); ++i) {
            for (std::size_t j = i + 1; j < widgets_.size(); ++j) {
                const ShownWidget& a = widgets_[i];
                const ShownWidget& b = widgets_[j];
                const GameObject& objectA = a.widget->gameObject();
                const GameObject& objectB = b.widget->gameObject();
                // A widget inside another one is meant to lie over it, so such pairs are not
                // compared.
                if (IsAncestor(objectA, objectB) || IsAncestor(objectB, objectA)) {
                    continue;
                }
                const float depth = OverlapDepth(a.onScreen, b.onScreen);
                // Widgets that just touch have a depth of zero, and an overlap up to the tolerance
                // is accepted too.
                if (depth > rules_.tolerance) {
                    Fault(PathOf(objectA) + " (" + Span(a.onScreen.Bounds()) + ") and " +
                          PathOf(objectB) + " (" + Span(b.onScreen.Bounds()) + ") overlap by " +
                          Pixels(depth) + " px");
                }
            }
        }
    }

    LayoutReport TakeReport() { return std::move(report_); }

private:
    void Fault(std::string message) { report_.faults.push_back(std::move(message)); }

    void CheckOnScreen(const GameObject& object, const Rect& onScreen, const char* what) {
        // Uses the upright bounds, so a turned rectangle is at fault as soon as one of its corners
        // sticks out beyond the tolerance.
        const float t = rules_.tolerance;
        if (onScreen.x < screen_.x - t || onScreen.y < screen_.y - t ||
            onScreen.xMax() > screen_.xMax() + t || onScreen.yMax() > screen_.yMax() + t) {
            Fault(std::string(what) + " " + PathOf(object) + " leaves the " + Extent(screen_) +
                  " screen: its rectangle spans " + Span(onScreen));
        }
    }

    void CheckWidget(const Selectable& widget) {
        const RectTransform* rect = widget.gameObject().GetComponent<RectTransform>();
        if (rect == nullptr) {
            return;  // not a UI widget: nothing to lay out
        }
        ++report_.widgets;
        const Quad onScreen = ScreenQuad(*rect);
        CheckOnScreen(widget.gameObject(), onScreen.Bounds(), "widget");
        // Only for widgets that are on the screen: one that leaves it has just been reported, and
        // would otherwise get a second fault for the same cause.
        if (Contains(screen_, onScreen.Bounds(), rules_.tolerance) &&
            !Contains(safe_, onScreen.Bounds(), rules_.tolerance)) {
            Fault("widget " + PathOf(widget.gameObject()) +
                  " lies under the screen's insets: " + "its rectangle spans " +
                  Span(onScreen.Bounds()) + ", the safe area " + Span(safe_));
        }
        // Measured along the widget's own side, not its bounds: a 200x40 button turned by 90
        // degrees is still 40 px high here, though its bounds are 200 px tall.
        if (onScreen.Height() + rules_.tolerance < rules_.minWidgetHeight) {
            Fault("widget " + PathOf(widget.gameObject()) + " is " + Pixels(onScreen.Height()) +
                  " px high, under the " + Pixels(rules_.minWidgetHeight) + " px of a thumb");
        }
        // Added even when faults were found above, so that its overlaps are reported as well.
        widgets_.push_back({&widget, onScreen});
    }

    // Works in two stages. First the text is laid out in its rectangle to see whether it fits;
    // then the ink at the drawn size is carried over to screen pixels for the margin and contrast
    // checks.
    void CheckText(const TextLabel& label) {
        const GameObject& object = label.gameObject();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr) {
            return;  // unbounded: nothing to fit
        }
        ++report_.texts;
        CheckOnScreen(object, ScreenQuad(*rect).Bounds(), "text");

        FontLibrary* library = FontLibrary::Current();
        const std::shared_ptr<const Font> font = library ? library->Find(label.font) : nullptr;
        const std::string named = "text " + PathOf(object) + " " + Quoted(label.text());
        // A missing library and an unknown font name both end here, because without a font there
        // is nothing to measure.
        if (!font) {
            Fault(named + " has no font " + Quoted(label.font));
            return;
        }
        const Rect box = rect->rect();
        const std::vector<char32_t> text = DecodeUtf8(label.text());
        // Lays the text out at one size and reports broken words and ink beyond the rectangle as
        // separate faults, each naming the size, since this may run twice for one label.
        const auto checkFitAt = [&](float size) {
            const TextLayout layout =
                LayOutText(*font, text,
                           {size, label.horizontalAlignment, label.verticalAlignment, label.wrap,
                            label.lineSpacing},
                           box);
            const std::string at = " at " + Pixels(size) + " px";

            // How far the ink reaches past each edge of the rectangle (its own units).
            float left = 0.0f, right = 0.0f, below = 0.0f, above = 0.0f;
            bool brokenWord = false;
            for (std::size_t i = 0; i < layout.characters.size(); ++i) {
                const LaidOutCharacter& each = layout.characters[i];
                // Characters that are not visible leave no ink, so they may hang over an edge
                // without a fault.
                if (each.visible) {
                    left = std::max(left, box.x - each.quad.x);
                    right = std::max(right, each.quad.xMax() - box.xMax());
                    below = std::max(below, box.y - each.quad.y);
                    above = std::max(above, each.quad.yMax() - box.yMax());
                }
                // Two visible neighbours belong to one word, so a change of line between them
                // means the word was split. A line break beside an invisible character passes.
                const bool inWord = i + 1 < layout.characters.size() && each.visible &&
                                    layout.characters[i + 1].visible;
                brokenWord = brokenWord || (inWord && layout.characters[i + 1].line != each.line);
            }
            if (brokenWord) {
                Fault(named + " breaks a word between lines" + at + " in its " + Pixels(box.width) +
                      " px width");
            }
            const float t = rules_.tolerance;
            if (left > t || right > t || below > t || above > t) {
                std::string beyond;
                const auto edge = [&](float by, const char* name) {
                    // Lists just the edges that are passed by more than the tolerance, for example
                    // "12 px left, 3 px below".
                    if (by > t) {
                        beyond += (beyond.empty() ? "" : ", ") + Pixels(by) + " px " + name;
                    }
                };
                edge(left, "left");
                edge(right, "right");
                edge(above, "above");
                edge(below, "below");
                Fault(named + " does not fit its " + Extent(box) + " rectangle" + at + ": " +
                      std::to_string(layout.lineCount) + " lines, ink " + beyond);
            }
        };
        // Tests the least size the label allows, where it has the best chance to fit.
        checkFitAt(SmallestFontSize(label));
        // Larger text is drawn larger where it fits: at that size too.
        const bool scaled = Screen::Current().textScale > 1.0f;
        // FittedFontSize is asked only when the user's text scale is above 1; otherwise the
        // authored size is taken as the drawn one.
        const float drawnSize = scaled ? label.FittedFontSize(*font) : label.fontSize;
        if (scaled) {
            checkFitAt(drawnSize);
        }

        // Where the ink lies on screen at the size it is drawn at (it shrinks to fit its
        // rectangle, so never beyond it).
        const TextLayout drawn =
            LayOutText(*font, text,
                       {drawnSize, label.horizontalAlignment, label.verticalAlignment, label.wrap,
                        label.lineSpacing},
                       box);
        std::optional<Rect> ink;
        for (const LaidOutCharacter& each : drawn.characters) {
            if (!each.visible) {
                continue;
            }
            // Cut to the rectangle in its own units, before the corners are carried to the screen,
            // where the rectangle may be turned.
            const Rect quad = Intersection(each.quad, box);
            const Quad corners{{rect->LocalPointToScreen({quad.x, quad.y}),
                                rect->LocalPointToScreen({quad.xMax(), quad.y}),
                                rect->LocalPointToScreen({quad.xMax(), quad.yMax()}),
                                rect->LocalPointToScreen({quad.x, quad.yMax()})}};
            const Rect bounds = corners.Bounds();
            // The first visible character starts the bounds and the others widen them. Starting
            // from an empty rectangle at the origin would pull the ink towards the screen's
            // corner.
            if (!ink) {
                ink = bounds;
            } else {
                // The new lower corner is found first because the width and height are measured
                // from it.
                const float x = std::min(ink->x, bounds.x), y = std::min(ink->y, bounds.y);
                ink = Rect{x, y, std::max(ink->xMax(), bounds.xMax()) - x,
                           std::max(ink->yMax(), bounds.yMax()) - y};
            }
        }
        // No character was visible, as in a text of nothing but spaces, so there is no ink to
        // check.
        if (!ink) {
            return;
        }
        CheckInkMargin(named, *ink);
        CheckContrast(named, label, *ink);
    }

    void CheckInkMargin(const std::string& named, const Rect& ink) {
        // The tolerance is taken off the margin: with a margin of 24 and a tolerance of 1, ink
        // 23.5 px from an edge passes and ink 22 px from it is reported.
        const float margin = rules_.inkMargin - rules_.tolerance;
        std::string near;
        const auto edge = [&](float distance, const char* name) {
            if (distance < margin) {
                near += (near.empty() ? "" : ", ") + Pixels(distance) + " px from the " + name;
            }
        };
        // The distances are measured inwards from the safe area's edges, so ink that lies beyond
        // an edge gives a negative one.
        edge(safe_.yMax() - ink.yMax(), "top");
        edge(ink.y - safe_.y, "bottom");
        edge(ink.x - safe_.x, "left");
        edge(safe_.xMax() - ink.xMax(), "right");
        if (!near.empty()) {
            Fault(named + "'s ink (" + Span(ink) + ") comes " + near + " of the safe area " +
                  Span(safe_) + ", under its margin of " + Pixels(rules_.inkMargin) + " px");
        }
    }

    // The least contrast of the ink against what is behind it, from its lowest to its highest
    // line: the sky there, under every panel drawn before the text that covers the ink.
    void CheckContrast(const std::string& named, const TextLabel& label, const Rect& ink) {
        // Without a sky there is no background to start from, and a screen without height would
        // divide by zero below.
        if (!rules_.sky || screen_.height <= 0.0f) {
            return;
        }
        // The label's own transparency is left out: the ratio is that of its full colour.
        const Rgba color = label.color().WithAlpha(1.0f);
        float least = INFINITY;
        constexpr int kSteps = 4;
        // Five samples, both ends included: ink from y 100 to 140 is tested at 100, 110, 120, 130
        // and 140. The lowest ratio decides, so one poor spot is enough for a fault.
        for (int i = 0; i <= kSteps; ++i) {
            const float y = ink.y + ink.height * static_cast<float>(i) / kSteps;
            // The sky is looked up by height as a fraction of the screen, 0 at the bottom edge and
            // 1 at the top.
            Rgba behind = rules_.sky->At(y / screen_.height);
            for (const Backing& backing : backings_) {
                // A panel counts only when it holds the whole ink; one that covers part of it is
                // passed over. The panels are laid on in drawing order, each over the result so
                // far, so the order of the list matters.
                if (Contains(backing.onScreen, ink, rules_.tolerance)) {
                    behind = Composite(backing.color, behind);
                }
            }
            least = std::min(least, ContrastRatio(color, behind));
        }
        if (least < kReadableContrast) {
            Fault(named + " reads at " + Ratio(least) + " against what is behind it, under " +
                  Ratio(kReadableContrast));
        }
    }

    // Must stay declared before safe_, whose initialiser reads its width and height: members are
    // initialised in the order of their declaration.
    Rect screen_;
    Rect safe_;
    LayoutRules rules_;
    std::vector<Backing> backings_;  // in the order they are drawn
    LayoutReport report_;
    std::vector<ShownWidget> widgets_;
};

}  // namespace

// A minFontSize of zero or less means the label has no smaller size. With a minimum of 24 and a
// size of 40 this gives 24; a minimum of 50 is capped at 40.
float SmallestFontSize(const TextLabel& label) {
    return label.minFontSize > 0.0f ? std::min(label.minFontSize, label.fontSize) : label.fontSize;
}

// Root objects without a CanvasScaler are skipped. The canvases stay laid out for the size that
// was checked until something lays them out again, as CanvasScaler::Update does for the current
// screen.
LayoutReport CheckLayout(Scene& scene, int width, int height, const LayoutRules& rules) {
    LayoutChecker checker(width, height, rules);
    for (GameObject* root : scene.RootObjects()) {
        CanvasScaler* canvas = root->GetComponent<CanvasScaler>();
        if (canvas == nullptr || !root->activeInHierarchy()) {
            continue;
        }
        // Has to come before Visit, which reads the positions and sizes that this sets.
        canvas->LayOut(width, height, rules.safeArea);
        checker.Visit(*root);
    }
    // Run once after all the roots, so that widgets on different canvases are compared with each
    // other too.
    checker.CheckOverlaps();
    return checker.TakeReport();
}

}  // namespace rollover::engine
