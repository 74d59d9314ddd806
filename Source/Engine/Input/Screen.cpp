#include "Engine/Input/Screen.h"

#include "Engine/Core/CurrentInstance.h"

namespace rollover::engine {

const Screen& Screen::Current() {
    if (const Screen* installed = CurrentInstance<Screen>::Get()) {
        return *installed;
    }
    static const Screen fallback;
    return fallback;
}

}  // namespace rollover::engine
