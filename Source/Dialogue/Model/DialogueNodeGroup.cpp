/*
 * Picks the first node in list order whose condition is met, and throws when there is none.
 */
#include "Dialogue/Model/DialogueNodeGroup.h"

#include <stdexcept>

namespace rollover {

const DialogueNode& DialogueNodeGroup::Find() const {
    for (const DialogueNode& node : nodes_) {
        if (node.IsConditionMet()) {
            return node;
        }
    }
    throw std::runtime_error("Could not find dialogue node!");
}

}  // namespace rollover
