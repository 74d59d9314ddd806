/*
 * Connects the C++ side with the web page around the canvas: the EM_JS bodies run as JavaScript,
 * and the functions of the page namespace wrap them in C++ types. Text handed back from JavaScript
 * is allocated on the module's heap, and the wrapper frees it after copying. Sound downloads keep
 * their state on Module: wanted names wait in a queue until HideLoading lets them start, then one
 * is fetched at a time, and the end of each download, good or bad, starts the next.
 */
#include "Platform/Web/BrowserPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

// The bodies are JavaScript, which the C++ formatter would mangle.
// clang-format off
EM_JS(void, rollover_page_show_message, (const char* text), {
    const message = UTF8ToString(text);
    if (typeof rolloverShowMessage === 'function') {
        rolloverShowMessage(message);
    }
});

// The page's safe area (index.html's #safe-area, padded by env(safe-area-inset-*) through the
// variables --safe-top, --safe-right, --safe-bottom and --safe-left), in CSS pixels: side 0 is
// the left, 1 the right, 2 the top, 3 the bottom.
EM_JS(double, rollover_page_safe_inset, (int side), {
    const probe = document.getElementById('safe-area');
    if (!probe) {
        return 0;
    }
    const style = getComputedStyle(probe);
    const value = [style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom][side];
    const pixels = parseFloat(value);
    return Number.isFinite(pixels) && pixels > 0 ? pixels : 0;
});

// Only the presence of the flag counts, not its value: "?blur=0" asks for blur just as "?blur"
// does.
EM_JS(int, rollover_page_address_asks, (const char* flag), {
    return new URLSearchParams(location.search).has(UTF8ToString(flag)) ? 1 : 0;
});

// The result is newly allocated and belongs to the caller. An empty hash gives an empty string,
// not null.
EM_JS(char*, rollover_page_address_fragment, (), {
    return stringToNewUTF8(location.hash.substring(1));
});

EM_JS(void, rollover_page_hide_loading, (), {
    if (typeof rolloverHideLoading === 'function') {
        rolloverHideLoading();
    }
});

// Does nothing until OpenAL has a context to act on.
EM_JS(void, rollover_page_set_audio_suspended, (int suspended), {
    if (typeof AL === 'undefined' || !AL.contexts) {
        return;
    }
    for (const id in AL.contexts) {
        const context = AL.contexts[id];
        if (!context || !context.audioCtx) {
            continue;
        }
        // A context the browser never let start stays as it is: the first tap resumes it.
        if (suspended) {
            context.audioCtx.suspend();
        } else if (context.audioCtx.state === 'suspended') {
            context.audioCtx.resume();
        }
    }
});

EM_JS(void, rollover_page_unlock_audio, (), {
    const resume = () => {
        if (typeof AL === 'undefined' || !AL.contexts) {
            return;
        }
        for (const id in AL.contexts) {
            const context = AL.contexts[id];
            // A hidden page is left suspended, so that a stray event does not undo
            // SetAudioSuspended.
            if (context && context.audioCtx && context.audioCtx.state === 'suspended' &&
                !document.hidden) {
                context.audioCtx.resume();
            }
        }
    };
    for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
        // The capture phase lets these run before handlers on the elements below, which could stop
        // the event. The listeners stay for good and look the contexts up at each gesture, so
        // contexts opened or suspended later are covered too.
        document.addEventListener(type, resume, { capture: true, passive: true });
    }
});

// Allocates its answer in the "none" case as well, so the caller has one buffer to free whichever
// way it goes.
EM_JS(char*, rollover_page_audio_state, (), {
    let state = 'none';
    if (typeof AL !== 'undefined' && AL.contexts) {
        for (const id in AL.contexts) {
            if (AL.contexts[id] && AL.contexts[id].audioCtx) {
                state = AL.contexts[id].audioCtx.state;
                break;
            }
        }
    }
    const size = lengthBytesUTF8(state) + 1;
    const text = _malloc(size);
    stringToUTF8(state, text, size);
    return text;
});

// The sounds to fetch live on Module, in the order they are wanted, one download at a time;
// none starts before the first frame, so that the music never holds up the start.
EM_JS(void, rollover_page_want_sound, (const char* fileText), {
    const file = UTF8ToString(fileText);
    const order = (typeof rolloverLaterSounds !== 'undefined') ? rolloverLaterSounds : [];
    const slash = file.lastIndexOf('/');
    const wanted = order.indexOf(file.slice(slash + 1));
    if (wanted < 0) {
        return;  // packed
    }
    if (!Module.rolloverSounds) {
        // For "a/b/c.ogg" the folder is "a/b". It is taken from the first sound wanted, and the
        // later ones are written there too.
        const sounds = { folder: file.slice(0, slash), queue: [], asked: new Set(), busy: false };
        sounds.fetchNext = () => {
            if (!Module.rolloverSoundsMayStart || sounds.busy || sounds.queue.length === 0) {
                // Callers may ask at any time: nothing happens before the first frame, during a
                // download or with an empty queue.
                return;
            }
            sounds.busy = true;
            const name = sounds.queue.shift();
            fetch('sounds/' + name)
                .then((response) => {
                    if (!response.ok) {
                        // fetch does not reject on an HTTP error status; without this the error
                        // page's bytes would be written as the sound.
                        throw new Error('HTTP ' + response.status);
                    }
                    return response.arrayBuffer();
                })
                .then((bytes) => {
                    const written = sounds.folder + '/' + name;
                    FS.writeFile(written, new Uint8Array(bytes));
                    console.log('rollover: sound ' + name + ' arrived');
                    // A track asked for before it came plays now.
                    Module.ccall('rollover_sound_arrived', null, ['string'], [written]);
                    if (typeof rolloverKeepOffline === 'function') {
                        rolloverKeepOffline('sounds/' + name);
                    }
                })
                .catch((error) => console.warn('rollover: sound ' + name + ' not loaded: ' + error))
                .finally(() => {
                    sounds.busy = false;
                    sounds.fetchNext();
                });
        };
        Module.rolloverSounds = sounds;
    }
    const sounds = Module.rolloverSounds;
    // The sound itself goes first, the ones after it go last.
    const ask = (name, first) => {
        const queued = sounds.queue.indexOf(name);
        if (first && queued > 0) {
            // Moves a waiting name to the front: with b, c, d queued, wanting d gives d, b, c.
            // Index 0 is there already, and -1 means it is not waiting.
            sounds.queue.splice(queued, 1);
            sounds.queue.unshift(name);
        }
        if (sounds.asked.has(name)) {
            // A name stays in the set after it leaves the queue, so a sound that is downloading or
            // has arrived is not fetched twice.
            return;
        }
        sounds.asked.add(name);
        if (first) {
            sounds.queue.unshift(name);
        } else {
            sounds.queue.push(name);
        }
    };
    ask(order[wanted], true);
    for (let next = wanted + 1; next < order.length; ++next) {
        // Asked before the test below, so the next world's track is itself included: with the
        // order x, world-1, y, world-2, wanting world-1 queues world-1, y and world-2.
        ask(order[next], false);
        if (order[next].startsWith('world-')) {
            break;
        }
    }
    sounds.fetchNext();
});

EM_JS(void, rollover_page_start_sounds, (), {
    Module.rolloverSoundsMayStart = true;
    if (Module.rolloverSounds) {
        // The queue exists only if a sound was wanted before this point; otherwise the flag alone
        // lets the first request start at once.
        Module.rolloverSounds.fetchNext();
    }
});
// clang-format on

namespace rollover::web::page {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

engine::Float2 CanvasCssSize() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

engine::ScreenInsets SafeAreaCss() {
    return {.left = static_cast<float>(rollover_page_safe_inset(0)),
            .right = static_cast<float>(rollover_page_safe_inset(1)),
            .top = static_cast<float>(rollover_page_safe_inset(2)),
            .bottom = static_cast<float>(rollover_page_safe_inset(3))};
}

double DevicePixelRatio() {
    const double ratio = emscripten_get_device_pixel_ratio();
    // A ratio that is not positive would collapse the canvas size computed from it, so 1 stands
    // in.
    return ratio > 0.0 ? ratio : 1.0;
}

bool ResizeCanvas(int width, int height) {
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
    // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so an
    // unchanged size must not reach the call below.
    if (current[0] == width && current[1] == height) {
        return false;
    }
    emscripten_set_canvas_element_size(kCanvas, width, height);
    return true;
}

bool AddressAsks(const std::string& flag) {
    return rollover_page_address_asks(flag.c_str()) != 0;
}

std::string AddressFragment() {
    char* fragment = rollover_page_address_fragment();
    std::string text = fragment ? fragment : "";
    // The text has been copied by now; free matches the malloc behind stringToNewUTF8 and accepts
    // null.
    std::free(fragment);
    return text;
}

void ShowMessage(const std::string& text) {
    rollover_page_show_message(text.c_str());
}

void HideLoading() {
    rollover_page_hide_loading();
    // Comes after the loading bar is gone, so that downloads do not compete with the start. A
    // second call only sets the flag again and tries the queue.
    rollover_page_start_sounds();
}

void SetAudioSuspended(bool suspended) {
    rollover_page_set_audio_suspended(suspended ? 1 : 0);
}

void UnlockAudioOnGestures() {
    rollover_page_unlock_audio();
}

std::string AudioState() {
    char* text = rollover_page_audio_state();
    std::string state(text);
    // Pairs with the _malloc in the JavaScript body, once the text has been copied.
    std::free(text);
    return state;
}

void WantSound(const std::string& file) {
    rollover_page_want_sound(file.c_str());
}

}  // namespace rollover::web::page
