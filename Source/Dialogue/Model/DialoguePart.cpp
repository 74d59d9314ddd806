/*
 * Looks up node groups in list order; the results point into the part and SetNodeGroups
 * invalidates them.
 */
#include "Dialogue/Model/DialoguePart.h"

#include <stdexcept>

namespace rollover {

const DialogueNodeGroup& DialoguePart::FindFirst() const {
    if (nodeGroups_.empty()) {
        throw std::out_of_range("Dialogue part has no node group");
    }
    return nodeGroups_.front();
}

const DialogueNodeGroup* DialoguePart::FindById(std::string_view id) const {
    for (const DialogueNodeGroup& group : nodeGroups_) {
        // Groups without an id are passed over, even when `id` is empty.
        if (group.Id() && *group.Id() == id) {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace rollover
