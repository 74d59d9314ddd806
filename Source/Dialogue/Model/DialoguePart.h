#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "Dialogue/Model/DialogueNodeGroup.h"

namespace rollover {

// An intro or an outro: node groups, and whether it has been played.
class DialoguePart {
public:
    // Lives only as long as the cube that read the document; never stored.
    bool Finished() const { return finished_; }
    void SetFinished(bool value) { finished_ = value; }

    const std::vector<DialogueNodeGroup>& NodeGroups() const { return nodeGroups_; }
    void SetNodeGroups(std::vector<DialogueNodeGroup> value) { nodeGroups_ = std::move(value); }

    // The first group, whatever its id; throws std::out_of_range when there is none.
    const DialogueNodeGroup& FindFirst() const;
    // The first group whose id is present and equal to `id`; nullptr when none is.
    const DialogueNodeGroup* FindById(std::string_view id) const;

private:
    bool finished_ = false;
    std::vector<DialogueNodeGroup> nodeGroups_;
};

}  // namespace rollover
