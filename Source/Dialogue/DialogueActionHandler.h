#pragma once

#include <string_view>

namespace rollover {

// Runs the action an option carries when it is chosen.
class DialogueActionHandler {
public:
    static constexpr std::string_view kDisableDialogues = "disable-dialogues";

    // Throws "Invalid dialogue action id!" for an action the game does not know, the empty one
    // included.
    void HandleAction(std::string_view actionKey);

private:
    // Stores that dialogues stay off for every later cube.
    void DisableDialogues();
};

}  // namespace rollover
