#pragma once

#include <optional>
#include <utility>

#include "Dialogue/Model/DialoguePart.h"

namespace rollover {

// A cube's story: what is played before it and what after it is solved, either of which may
// be missing.
class Dialogue {
public:
    // nullptr when the document has no intro.
    DialoguePart* Intro() { return intro_ ? &*intro_ : nullptr; }
    const DialoguePart* Intro() const { return intro_ ? &*intro_ : nullptr; }
    void SetIntro(std::optional<DialoguePart> value) { intro_ = std::move(value); }

    // nullptr when the document has no outro.
    DialoguePart* Outro() { return outro_ ? &*outro_ : nullptr; }
    const DialoguePart* Outro() const { return outro_ ? &*outro_ : nullptr; }
    void SetOutro(std::optional<DialoguePart> value) { outro_ = std::move(value); }

private:
    std::optional<DialoguePart> intro_;
    std::optional<DialoguePart> outro_;
};

}  // namespace rollover
