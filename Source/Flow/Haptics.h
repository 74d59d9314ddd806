#pragma once

namespace rollover {

// Buzzes of a phone's motor that go with the sounds of play, while the haptics setting is on
// (it is by default) and the device has a motor; never elsewhere.
namespace haptics {

// Milliseconds of the buzzes: one short tick, and two of them with a pause between.
inline constexpr int kTickMs = 12;
inline constexpr int kDoublePauseMs = 60;

// Whether a buzz asked for now reaches the motor.
bool Enabled();
// The player hit the cube: one tick.
void Tick();
// A fragment was taken: two ticks.
void DoubleTick();

}  // namespace haptics
}  // namespace rollover
