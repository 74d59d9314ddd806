#pragma once

namespace rollover {

// Less motion for players it troubles: the large motions (the camera's glides, the cube's fades,
// the book's slides, the win's celebration) become short fades while the setting is on or the
// device asks for less motion. The rules' own timings (a roll's steps, a slide) never change.
namespace reduced_motion {

// The longest a large motion runs with motion reduced, in seconds.
inline constexpr float kLongestSeconds = 0.15f;

// Whether motion is reduced now.
bool On();
// How long a large motion authored to last `seconds` runs now.
float Seconds(float seconds);

}  // namespace reduced_motion
}  // namespace rollover
