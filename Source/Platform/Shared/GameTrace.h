#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace rollover {
class BackgroundColorChanger;
class Cube;
class CubeManager;
class GameManager;
class MusicPlayer;
class PlayerDataProvider;
}  // namespace rollover

namespace rollover::frontend {

// What a game shows as it is played, one JSON object a line, each with the time `t` of the
// front end's clock (the simulated time headless, the window's clock on the desktop) and the
// `event`:
//
//   game_state, cube_state  {to}               a state is entered; the state each machine is in
//                                              when the trace attaches comes first
//   cube                    {id}               a cube was created from its template, told just
//                                              before the first line that follows its creation
//   pref                    {key, value}       a preference is written
//   music                   {clip}             the music player is asked to play a clip
//   sky                     {top, bottom, blend}  the sky is set at once or a blend starts
//   dialogue                {part, id}         a dialogue starts (intro or outro of the cube id)
//   move                    {id, kind, n}      the n-th solver move of the cube is raised
//   button                  {name}             the pointer presses the widget of that name
//   end                     {last_cube}        the game is over; the stored progress or null
//
// Lines are written as they happen, so that the order is the game's own.
class GameTrace {
public:
    using Clock = std::function<double()>;

    GameTrace(Clock clock, std::ostream& out);
    GameTrace(const GameTrace&) = delete;
    GameTrace& operator=(const GameTrace&) = delete;

    // Listens to the main scene's services; the state machines report their states at once.
    void Attach(GameManager& game, CubeManager& cubes, PlayerDataProvider& preferences,
                MusicPlayer& music, BackgroundColorChanger& sky);

    // A preference written before the game's own store was there.
    void Pref(std::string_view key, nlohmann::ordered_json value);
    void Move(std::string_view cube, std::string_view kind, int n);
    void Button(std::string_view name);
    void End(const std::optional<std::string>& lastCube);

    // Tells a newly created cube before whatever follows its creation, and after each frame.
    void NoteNewCube();

    // Simulated seconds of the last line written.
    double LastLineTime() const { return lastLineTime_; }

private:
    void Line(std::string_view event, nlohmann::ordered_json fields);

    Clock clock_;
    std::ostream& out_;
    double lastLineTime_ = 0.0;
    bool writingCube_ = false;

    engine::Ref<CubeManager> cubes_;
    engine::Ref<PlayerDataProvider> preferences_;
    engine::Ref<Cube> lastCube_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace rollover::frontend
