/*
 * Builds the strokes of each icon from arcs and hand-placed points in the icon's unit square, y
 * up. The first call of IconStrokes runs Make once for each enum value and keeps the results in a
 * static table; later calls only hand out views into it. Closed outlines repeat their first point
 * at the end, since a stroke is an open polyline.
 */
#include "Engine/UI/Icon.h"

#include <array>
#include <cmath>
#include <numbers>

namespace rollover::engine {
namespace {

// Points on an arc about `center`, from `from` to `to` degrees (counter-clockwise when to >
// from).
std::vector<Float2> Arc(Float2 center, float radius, float from, float to, int segments = 16) {
    std::vector<Float2> points;
    // Both ends are included, so there are segments + 1 points: from -90 to 90 degrees in 16
    // segments gives 17 points, 11.25 degrees apart. A segments value of zero would divide by
    // zero.
    for (int i = 0; i <= segments; ++i) {
        const float degrees =
            from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        points.push_back(
            {center.x + radius * std::cos(radians), center.y + radius * std::sin(radians)});
    }
    return points;
}

std::vector<Float2> Mirrored(std::vector<Float2> points) {
    for (Float2& point : points)
        point.x = -point.x;
    return points;
}

std::vector<IconStroke> Undo() {
    // From a tail at the bottom round the right and back along the top to a head on the left.
    std::vector<Float2> path = {{-0.15f, -0.3f}};
    // The arc runs from (0.05, -0.3) to (0.05, 0.3), level with the tail and the head point, so
    // the polyline joins them with straight horizontal lines.
    const std::vector<Float2> arc = Arc({0.05f, 0.0f}, 0.3f, -90.0f, 90.0f);
    path.insert(path.end(), arc.begin(), arc.end());
    path.push_back({-0.32f, 0.3f});
    return {IconStroke{std::move(path)},
            IconStroke{{{-0.18f, 0.42f}, {-0.32f, 0.3f}, {-0.18f, 0.18f}}}};
}

std::vector<IconStroke> Star() {
    // Closed outlines of the star shrinking towards its middle: with round strokes of the usual
    // width they fill it.
    std::vector<IconStroke> strokes;
    // The outer radius goes 0.46, 0.33, 0.21, 0.09. Thinner strokes would leave gaps between these
    // outlines.
    for (const float scale : {1.0f, 0.72f, 0.45f, 0.2f}) {
        std::vector<Float2> points;
        // Eleven points 36 degrees apart, tips at even i and notches at odd i; the last, at 450
        // degrees, falls on the first and closes the outline.
        for (int i = 0; i <= 10; ++i) {
            const float radius = (i % 2 == 0 ? 0.46f : 0.2f) * scale;
            const float radians =
                (90.0f + 36.0f * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
            // The shift down evens out the star's height about the middle: its tips reach 0.46 up
            // but only 0.37 down, which becomes 0.43 and 0.40.
            points.push_back({radius * std::cos(radians), radius * std::sin(radians) - 0.03f});
        }
        strokes.push_back(IconStroke{std::move(points)});
    }
    return strokes;
}

std::vector<IconStroke> Gear() {
    std::vector<IconStroke> strokes = {IconStroke{Arc({0, 0}, 0.26f, 0, 360, 32)},
                                       IconStroke{Arc({0, 0}, 0.09f, 0, 360, 16)}};
    // Eight spokes 45 degrees apart, starting at 0.3, just outside the rim's radius of 0.26; the
    // width of the strokes has to bridge that gap.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const float radians = static_cast<float>(tooth) * std::numbers::pi_v<float> / 4.0f;
        const Float2 direction{std::cos(radians), std::sin(radians)};
        strokes.push_back({{direction * 0.3f, direction * 0.42f}});
    }
    return strokes;
}

std::vector<IconStroke> Restart() {
    // Round clockwise from the top right, under the bottom, to the top left, and there an arrow
    // head pointing on round, its barbs spread across the line: back round to the start.
    constexpr float kFrom = 50.0f + 360.0f;
    constexpr float kTo = 120.0f;
    std::vector<Float2> circle = Arc({0, -0.02f}, 0.3f, kFrom, kTo, 28);
    const float radians = kTo * std::numbers::pi_v<float> / 180.0f;
    const Float2 outward{std::cos(radians), std::sin(radians)};
    const Float2 along{outward.y, -outward.x};  // clockwise
    // The tip sits 0.06 beyond the circle's end, so the barbs, 0.17 behind the tip, start 0.11
    // before that end. It must be worked out before the circle is moved into its stroke below.
    const Float2 tip = circle.back() + along * 0.06f;
    return {IconStroke{std::move(circle)}, IconStroke{{tip - along * 0.17f + outward * 0.15f, tip,
                                                       tip - along * 0.17f - outward * 0.15f}}};
}

std::vector<IconStroke> Speaker() {
    return {IconStroke{{{-0.4f, -0.1f},
                        {-0.4f, 0.1f},
                        {-0.22f, 0.1f},
                        {-0.02f, 0.3f},
                        {-0.02f, -0.3f},
                        {-0.22f, -0.1f},
                        {-0.4f, -0.1f}}},
            IconStroke{Arc({0.0f, 0.0f}, 0.18f, -45.0f, 45.0f, 8)},
            IconStroke{Arc({0.0f, 0.0f}, 0.34f, -45.0f, 45.0f, 12)}};
}

std::vector<IconStroke> Bulb() {
    // The glass round the top down to a narrow neck, then the screw base below it.
    std::vector<Float2> glass = {{0.11f, -0.2f}};
    // The arc covers 270 degrees over the top, from (0.19, -0.09) to (-0.19, -0.09). The points at
    // y -0.2 draw it in to the neck, and the last one closes the neck's lower edge.
    const std::vector<Float2> arc = Arc({0.0f, 0.1f}, 0.27f, -45.0f, 225.0f, 24);
    glass.insert(glass.end(), arc.begin(), arc.end());
    glass.push_back({-0.11f, -0.2f});
    glass.push_back({0.11f, -0.2f});
    return {IconStroke{std::move(glass)}, IconStroke{{{-0.11f, -0.3f}, {0.11f, -0.3f}}},
            IconStroke{{{-0.06f, -0.4f}, {0.06f, -0.4f}}}};
}

std::vector<IconStroke> Lock() {
    // The shackle's arch over a rounded body with a keyhole.
    std::vector<Float2> shackle = {{-0.2f, 0.0f}};
    // Going from 180 down to 0 degrees passes over the top from left to right, so the arch starts
    // straight above the left leg and ends above the right one.
    const std::vector<Float2> arch = Arc({0.0f, 0.16f}, 0.2f, 180.0f, 0.0f, 12);
    shackle.insert(shackle.end(), arch.begin(), arch.end());
    shackle.push_back({0.2f, 0.0f});
    return {IconStroke{std::move(shackle)},
            IconStroke{
                {{-0.32f, 0.0f}, {0.32f, 0.0f}, {0.32f, -0.4f}, {-0.32f, -0.4f}, {-0.32f, 0.0f}}},
            IconStroke{{{0.0f, -0.14f}, {0.0f, -0.24f}}}};
}

std::vector<IconStroke> Make(Icon icon) {
    switch (icon) {
        case Icon::NONE:
            return {};
        case Icon::PLAY:
            return {{{{-0.22f, -0.36f}, {-0.22f, 0.36f}, {0.36f, 0.0f}, {-0.22f, -0.36f}}}};
        case Icon::UNDO:
            return Undo();
        case Icon::REDO: {
            // Mirroring the undo strokes keeps the two arrows matched: a change to Undo changes
            // both.
            std::vector<IconStroke> strokes = Undo();
            for (IconStroke& stroke : strokes)
                stroke.points = Mirrored(std::move(stroke.points));
            return strokes;
        }
        case Icon::RESTART:
            return Restart();
        case Icon::BOOK:
            return {{{{0.0f, -0.3f}, {0.0f, 0.32f}}},
                    {{{0.0f, 0.32f},
                      {-0.2f, 0.38f},
                      {-0.42f, 0.32f},
                      {-0.42f, -0.3f},
                      {-0.2f, -0.24f},
                      {0.0f, -0.3f},
                      {0.2f, -0.24f},
                      {0.42f, -0.3f},
                      {0.42f, 0.32f},
                      {0.2f, 0.38f},
                      {0.0f, 0.32f}}}};
        case Icon::GEAR:
            return Gear();
        case Icon::BACK:
            return {{{{0.12f, 0.36f}, {-0.2f, 0.0f}, {0.12f, -0.36f}}}};
        case Icon::SPEAKER:
            return Speaker();
        case Icon::ARROW:
            return {{{{0.0f, -0.38f}, {0.0f, 0.36f}}},
                    {{{-0.3f, 0.08f}, {0.0f, 0.38f}, {0.3f, 0.08f}}}};
        case Icon::HINT:
            return Bulb();
        case Icon::CHECK:
            return {{{{-0.32f, 0.0f}, {-0.1f, -0.24f}, {0.34f, 0.26f}}}};
        case Icon::STAR:
            return Star();
        case Icon::LOCK:
            return Lock();
    }
    // Reached for a value outside the enum, and for a new icon until it has a case above; it then
    // draws nothing.
    return {};
}

}  // namespace

std::span<const IconStroke> IconStrokes(Icon icon) {
    // The table is never changed after it is built, so the returned spans stay valid while the
    // program runs. Its size comes from kIconCount, which counts up to LOCK: an icon added after
    // LOCK needs that constant changed too.
    static const auto all = [] {
        std::array<std::vector<IconStroke>, kIconCount> strokes;
        for (std::size_t i = 0; i < strokes.size(); ++i)
            strokes[i] = Make(static_cast<Icon>(i));
        return strokes;
    }();
    // A negative value turns into a huge index, so the one comparison below catches values off
    // either end and returns an empty span.
    const auto index = static_cast<std::size_t>(icon);
    return index < all.size() ? std::span<const IconStroke>(all[index])
                              : std::span<const IconStroke>();
}

}  // namespace rollover::engine
