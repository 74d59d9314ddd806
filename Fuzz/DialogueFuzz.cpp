// Dialogue documents: XML in the dialogue schema.
#include "Dialogue/Model/DialogueDocument.h"
#include "Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        rollover::ReadDialogueDocument(rollover::fuzz::AsText(data, size), "1-1");
    } catch (const std::exception&) {
        // A refused document is an answer; only a crash or undefined behaviour is a finding.
    }
    return 0;
}
