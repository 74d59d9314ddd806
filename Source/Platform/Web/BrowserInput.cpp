/*
 * Feeds the browser's touch, mouse, keyboard and focus events to the engine's input. Listen
 * registers plain callbacks with this as their user pointer; each casts it back and calls the
 * matching method, whose answer decides whether the browser's own handling is suppressed. Touch
 * and mouse share the engine's one pointer, with primaryTouch_ and mouseHeld_ remembering which
 * press is under way so that a release is matched to it. Keys go through keys_, which needs
 * FrameDone after every frame to let go of the releases it holds back.
 */
#include "Platform/Web/BrowserInput.h"

#include <emscripten/html5.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "Engine/Input/Input.h"

namespace rollover::web {
namespace {

using engine::Key;

constexpr const char* kCanvas = "#canvas";

// Keys by the physical key (KeyboardEvent.code), so that the layout does not move them.
std::optional<Key> KeyOf(std::string_view code) {
    struct Entry {
        std::string_view code;
        Key key;
    };
    // Left and right modifiers, and both Enter keys, share one engine key, so the game cannot tell
    // them apart.
    static constexpr Entry kKeys[] = {
        {"KeyE", Key::E},
        {"KeyW", Key::W},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"KeyZ", Key::Z},
        {"Escape", Key::Escape},
        {"Space", Key::Space},
        {"Backspace", Key::Backspace},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"KeyY", Key::Y},
        {"KeyR", Key::R},
        {"Tab", Key::Tab},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"ShiftLeft", Key::Shift},
        {"ShiftRight", Key::Shift},
        {"ControlLeft", Key::Control},
        {"ControlRight", Key::Control},
    };
    for (const Entry& entry : kKeys) {
        if (entry.code == code) {
            return entry.key;
        }
    }
    return std::nullopt;
}

// Valid only for callbacks registered with a BrowserInput as user data, as Listen does.
BrowserInput& Self(void* user) {
    return *static_cast<BrowserInput*>(user);
}

// A cancelled touch falls through to End, so a gesture the system takes over still lifts the
// pointer. Returning EM_TRUE makes Emscripten prevent the browser's default action.
EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* user) {
    using Phase = BrowserInput::TouchPhase;
    const Phase phase = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Start
                        : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Move
                                                                  : Phase::End;
    Self(user).Touch(phase, *event);
    return EM_TRUE;
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* user) {
    return Self(user).Mouse(eventType, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* user) {
    const bool known = eventType == EMSCRIPTEN_EVENT_KEYDOWN ? Self(user).KeyDown(*event)
                                                             : Self(user).KeyUp(*event);
    return known ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void* user) {
    Self(user).FocusChanged(eventType == EMSCRIPTEN_EVENT_FOCUS);
    // Focus changes are only observed, never claimed from the page.
    return EM_FALSE;
}

}  // namespace

void BrowserInput::Listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Released anywhere: a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    // Releases too, so that a held undo key rewinds and Shift and Ctrl modify.
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
}

// Counts the fingers still down, then follows one of them as the pointer. The event lists the
// current touches together with those that just changed, so each point's isChanged flag has to be
// read along with the phase.
void BrowserInput::Touch(TouchPhase phase, const EmscriptenTouchEvent& event) {
    const int count = event.numTouches < 0 ? 0 : event.numTouches;
    const int listed = count < 32 ? count : 32;  // the size of the event's array
    int stillDown = 0;
    const EmscriptenTouchPoint* primary = nullptr;
    const EmscriptenTouchPoint* started = nullptr;
    for (int i = 0; i < listed; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        // A lifted finger is still in the list of its own end event. With two fingers down and one
        // lifting, two points are listed, one of them changed, and the count becomes 1.
        const bool ended = phase == TouchPhase::End && point.isChanged;
        stillDown += ended ? 0 : 1;
        if (primaryTouch_ && point.identifier == *primaryTouch_) {
            primary = &point;
        }
        // When several fingers land in one event, the first listed becomes the candidate.
        if (phase == TouchPhase::Start && point.isChanged && !started) {
            started = &point;
        }
    }
    // The count is passed on before any pointer change and covers every finger, also those that
    // are not the pointer.
    input_.SetTouchCount(stillDown);
    const auto at = [this](const EmscriptenTouchPoint& point) {
        return pointer_.ToPixels(
            {static_cast<float>(point.targetX), static_cast<float>(point.targetY)});
    };
    // Only a finger that has just landed can become the pointer. One already resting on the canvas
    // when the primary lifts does not take over, so the pointer never jumps to it.
    if (!primaryTouch_) {
        if (started) {
            primaryTouch_ = started->identifier;
            input_.PointerDown(at(*started));
        }
        return;
    }
    if (!primary || !primary->isChanged) {
        return;  // another finger
    }
    if (phase == TouchPhase::End) {
        // The release is reported at the finger's last position; forgetting the identifier
        // afterwards lets the next touch start a new press.
        input_.PointerUp(at(*primary));
        primaryTouch_.reset();
    } else if (phase == TouchPhase::Move) {
        input_.PointerMove(at(*primary));
    }
}

bool BrowserInput::Mouse(int eventType, const EmscriptenMouseEvent& event) {
    const engine::Float2 cursor{static_cast<float>(event.targetX),
                                static_cast<float>(event.targetY)};
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button != 0) {
                return false;
            }
            // The cursor is brought up to date before the press, so that the press does not arrive
            // with the hover position of an earlier event.
            pointer_.CursorMoved(cursor, input_);
            input_.PointerDown(pointer_.ToPixels(cursor));
            mouseHeld_ = true;
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            pointer_.CursorMoved(cursor, input_);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // A release whose press did not begin on the canvas belongs to the page and is left to
            // it.
            if (event.button != 0 || !mouseHeld_) {
                return false;
            }
            mouseHeld_ = false;
            // This listener sits on the window, so the event's target coordinates are not relative
            // to the canvas; the position the input already holds is used instead.
            input_.PointerUp(input_.mousePosition());
            return true;
        default:
            return false;
    }
}

bool BrowserInput::KeyDown(const EmscriptenKeyboardEvent& event) {
    const std::optional<Key> key =
        KeyOf(std::string_view(event.code, strnlen(event.code, sizeof event.code)));
    // Auto-repeat of a known key is still claimed, which keeps the page from scrolling on a held
    // arrow, but it does not count as another press.
    if (!key || event.repeat) {
        return key.has_value();
    }
    keys_.Pressed(*key, input_);
    return true;
}

bool BrowserInput::KeyUp(const EmscriptenKeyboardEvent& event) {
    const std::optional<Key> key =
        KeyOf(std::string_view(event.code, strnlen(event.code, sizeof event.code)));
    // There is no check for an earlier key down here: every release of a known key is passed on to
    // keys_.
    if (key) {
        keys_.Released(*key, input_);
    }
    return key.has_value();
}

// Once focus is gone the end of a press may never be reported. Forgetting the finger and the
// button lets the next touch begin afresh, and a late mouse release is then ignored by the
// mouseHeld_ check.
void BrowserInput::FocusChanged(bool focused) {
    input_.SetFocused(focused);
    if (!focused) {
        primaryTouch_.reset();
        mouseHeld_ = false;
    }
}

}  // namespace rollover::web
