#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Math/Float2.h"

namespace rollover {
class InputEvents;
}
namespace rollover::engine {
class Scene;
}

namespace rollover::desktop {

// What the window shows and the user does, one JSON object a line with the run's time `t` in
// seconds and the `event` (beside the game's own lines of the headless trace):
//
//   window     {id, size, framebuffer, samples}  the window opened (id: its X11 window)
//   audio      {device}                          sound plays, or the game runs silently
//   sound      {kind, clip, source, volume}      a clip starts (kind: play, one_shot)
//   volume     {source, volume}                  a source's volume changed, in hundredths
//   arrows     {arrows: [{name, shown, shift, x, y}]}  the roll arrows where they are on
//                                                screen, in window coordinates from the upper
//                                                left, with the grid shift each rolls by,
//                                                whenever one appears, hides or moves a pixel
//   widgets    {widgets: [{name, kind, text, x, y, rect}]}  the widgets a press reaches now
//                                                (kind: button, slider, toggle; text: the first
//                                                label on or below it), x and y where a press
//                                                lands on each, rect [left, top, width, height],
//                                                all in window coordinates; whenever one comes,
//                                                goes or moves a pixel
//   text       {name, text}                      a label on an active object shows a new text
//                                                (the first of several objects of one name, or
//                                                "name #2" and on for the others)
//   mouse      {pressed, x, y}                   the mouse button went down or up there
//   roll       {shift}                           a roll was asked for
//   undo, redo, restart {}                       an undo, a redo or a restart was asked for
//   player     {position, alive, moves, redos, rewinding}  the player at the end of a frame in
//                                                which a move ended (a restart's rewind ends
//                                                one at each step), with the moves an undo can
//                                                take back, those a redo can play again, and
//                                                whether a restart's rewind (or its undo) goes on
//   hint       {move, par, undos} or {move: null, bounded}  the hint button shows a hint:
//                                                the move as the cube tool prints it, the
//                                                fewest moves that win from here and the undos
//                                                they begin with; or no win found, and whether
//                                                the search gave up at its bound
//   hint_search {searching}                      a hint's search started or ended
//   focus      {name, x, y} or {name: null}      the keyboard focus moved to a widget (x and y
//                                                its middle) or left every widget
//   drawn      {game_state}                      the first frame of a game state is on screen
//   frames     {count, mean_frame_ms, longest_frame_ms}  once a second: the frames since the
//                                                last such line, their mean time and the
//                                                longest (from one frame's start to the next)
//   closed     {frames, mean_frame_ms}           the window closed; the game is over
class DesktopTrace {
public:
    using Clock = std::function<double()>;
    // Game pixels (y up) to window coordinates (y down).
    using ToWindow = std::function<engine::Float2(engine::Float2 pixels)>;

    DesktopTrace(Clock clock, std::ostream& out) : clock_(std::move(clock)), out_(out) {}
    DesktopTrace(const DesktopTrace&) = delete;
    DesktopTrace& operator=(const DesktopTrace&) = delete;

    void Line(std::string_view event,
              nlohmann::ordered_json fields = nlohmann::ordered_json::object());

    // Listens to the main scene's input hub.
    void Attach(InputEvents& input);
    // After each frame: the arrows, the widgets and the labels' texts, where they changed.
    void Frame(const engine::Scene& scene, const ToWindow& toWindow);

private:
    void MoveEnded();
    void Arrows(const engine::Scene& scene, const ToWindow& toWindow);
    void Widgets(const engine::Scene& scene, const ToWindow& toWindow);
    void Texts(const engine::Scene& scene);
    void Hints(const engine::Scene& scene);
    void Focus(const engine::Scene& scene, const ToWindow& toWindow);

    Clock clock_;
    std::ostream& out_;
    engine::Subscription roll_;
    engine::Subscription undo_;
    engine::Subscription redo_;
    engine::Subscription restart_;
    engine::Subscription moveEnd_;
    std::string lastArrows_;
    std::string lastWidgets_;
    std::map<std::string, std::string> lastTexts_;
    bool moveEnded_ = false;
    std::string lastHint_;  // empty while none is shown
    bool lastSearching_ = false;
    std::string lastFocus_;
};

}  // namespace rollover::desktop
