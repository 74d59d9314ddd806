#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rollover {

// A choice offered after a node's last text. Absent and empty strings differ: an absent
// action means none, an empty one is an action id that matches nothing.
class DialogueOption {
public:
    // The node group that follows; absent or empty ends the dialogue.
    const std::optional<std::string>& NextNodeGroupId() const { return nextNodeGroupId_; }
    void SetNextNodeGroupId(std::optional<std::string> value) {
        nextNodeGroupId_ = std::move(value);
    }

    // Key of the label in the string table "Dialogues", used as written.
    const std::optional<std::string>& Text() const { return text_; }
    void SetText(std::optional<std::string> value) { text_ = std::move(value); }

    const std::optional<std::string>& ActionId() const { return actionId_; }
    void SetActionId(std::optional<std::string> value) { actionId_ = std::move(value); }

    // Carried along; nothing reads them yet.
    const std::vector<std::string>& Flags() const { return flags_; }
    void SetFlags(std::vector<std::string> value) { flags_ = std::move(value); }

private:
    std::optional<std::string> nextNodeGroupId_;
    std::optional<std::string> text_;
    std::optional<std::string> actionId_;
    std::vector<std::string> flags_;
};

}  // namespace rollover
