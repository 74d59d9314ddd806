#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Dialogue/Model/DialogueOption.h"

namespace rollover {

// The texts shown one after another, then the options offered after the last of them.
class DialogueNode {
public:
    // Kept as authored; conditions have no meaning yet, so they are never tested.
    const std::vector<std::string>& Condition() const { return condition_; }
    void SetCondition(std::vector<std::string> value) { condition_ = std::move(value); }

    // Text ids, in the order they are shown.
    const std::vector<std::string>& Texts() const { return texts_; }
    void SetTexts(std::vector<std::string> value) { texts_ = std::move(value); }

    // Empty when none is authored: the screen then offers a single "continue".
    const std::vector<DialogueOption>& Options() const { return options_; }
    void SetOptions(std::vector<DialogueOption> value) { options_ = std::move(value); }

    bool IsConditionMet() const { return true; }

private:
    std::vector<std::string> condition_;
    std::vector<std::string> texts_;
    std::vector<DialogueOption> options_;
};

}  // namespace rollover
