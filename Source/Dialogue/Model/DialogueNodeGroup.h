#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Dialogue/Model/DialogueNode.h"

namespace rollover {

// The nodes an option can lead to under one id.
class DialogueNodeGroup {
public:
    // Absent for a group no option leads to (reachable only as the first group).
    const std::optional<std::string>& Id() const { return id_; }
    void SetId(std::optional<std::string> value) { id_ = std::move(value); }

    const std::vector<DialogueNode>& Nodes() const { return nodes_; }
    void SetNodes(std::vector<DialogueNode> value) { nodes_ = std::move(value); }

    // The first node whose condition holds, which is always the first node. Throws
    // "Could not find dialogue node!" for a group without nodes.
    const DialogueNode& Find() const;

private:
    std::optional<std::string> id_;
    std::vector<DialogueNode> nodes_;
};

}  // namespace rollover
