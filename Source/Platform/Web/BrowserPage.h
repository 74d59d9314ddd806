#pragma once

#include <string>

#include "Engine/Input/Screen.h"
#include "Engine/Math/Float2.h"

namespace rollover::web {

// What the front end asks of the page around the canvas (index.html): its size, its
// loading bar and the messages it shows instead of the game.
namespace page {

// The canvas's size in CSS pixels and the screen's pixels per CSS pixel.
engine::Float2 CanvasCssSize();
double DevicePixelRatio();
// How far in from the canvas's edges, in CSS pixels, the page's safe area keeps (a notch, the
// home bar): the insets the browser gives, or those a page sets in their place.
engine::ScreenInsets SafeAreaCss();
// Sets the canvas's drawing buffer; returns true when it changed.
bool ResizeCanvas(int width, int height);

// Whether the page's address asks for `flag` (?flag or &flag), as the figures script does.
bool AddressAsks(const std::string& flag);

// The page address's fragment without its "#" ("" when it has none).
std::string AddressFragment();

// Replaces the loading bar by a plain message (no WebGL 2, a failed start).
void ShowMessage(const std::string& text);
// The game drew its first frame: the loading bar goes, and the sounds it wants start to come.
void HideLoading();

// Browsers start sound only from a gesture that activates the page (a tap's end, a click, a
// key): resumes the game's audio contexts on each until they run.
void UnlockAudioOnGestures();

// Suspends or resumes every audio context the game's OpenAL opened.
void SetAudioSuspended(bool suspended);

// The state of the game's first audio context ("running", "suspended", ...), "none" without.
std::string AudioState();

// The game is about to play `file`. When it is one of the sounds left out of the packed data,
// the page fetches it first, then the ones the game plays after it up to the next world's
// track, one at a time and only from the first frame on; each one is written over its empty
// file, told to rollover_sound_arrived and kept for offline play.
void WantSound(const std::string& file);

}  // namespace page
}  // namespace rollover::web
