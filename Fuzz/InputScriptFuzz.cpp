// Input scripts of the headless front end: timed keys, pointer and touch events.
#include <sstream>

#include "Engine/Input/Input.h"
#include "Fuzz/FuzzInput.h"
#include "Platform/Headless/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rollover::headless::InputScript script;
    std::istringstream in{std::string(rollover::fuzz::AsText(data, size))};
    std::string error;
    if (script.Parse(in, "fuzz.input", error)) {
        rollover::engine::Input input;
        for (double time = 0.0; time < 2.0; time += 0.25) {
            script.Feed(time, input);
            input.EndFrame();
        }
        script.Feed(1e300, input);
    }
    return 0;
}
