/*
 * Turns an action key into a stored preference by exact, case-sensitive comparison; a key that
 * doesn't match leaves the preferences untouched and throws.
 */
#include "Dialogue/DialogueActionHandler.h"

#include <stdexcept>

#include "Flow/PlayerDataProvider.h"

namespace rollover {

void DialogueActionHandler::HandleAction(std::string_view actionKey) {
    if (actionKey == kDisableDialogues) {
        DisableDialogues();
        return;
    }
    throw std::runtime_error("Invalid dialogue action id!");
}

void DialogueActionHandler::DisableDialogues() {
    PlayerDataProvider::Get().Set(PlayerPrefKey::DIALOGUES, false);
}

}  // namespace rollover
