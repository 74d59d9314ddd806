// Cube identifiers read from text (the stored progress, the codes of cube names): whatever the
// text, the code is refused or read into an identifier that prints and steps consistently.
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "Flow/CubeIdentifier.h"
#include "Fuzz/FuzzInput.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using rollover::CubeIdentifier;
    std::optional<CubeIdentifier> read;
    try {
        read.emplace(rollover::fuzz::AsText(data, size));
    } catch (const rollover::InvalidSaveException&) {
        return 0;
    } catch (const std::out_of_range&) {
        return 0;
    }
    // What it prints reads back as the same cube, in the same place of the reading order.
    const CubeIdentifier again(read->ToString());
    Require(again == *read && read->Equals(again) && again.GetHashCode() == read->GetHashCode());
    Require(!(again < *read) && !(again > *read) && again <= *read && again >= *read);
    // A step goes forward within a world, or to the start of the next (or the first) world.
    CubeIdentifier next = *read;
    bool nextWorld = false;
    bool overflow = false;
    next.Next(nextWorld, overflow);
    Require(!overflow || nextWorld);
    Require(nextWorld ? next.CubeIndex() == 0 : next.CubeIndex() == read->CubeIndex() + 1);
    Require(overflow || !nextWorld || next.WorldIndex() == read->WorldIndex() + 1);
    Require(!overflow || next.WorldIndex() == 0);
    Require(read->IsLast() == (read->ToString() == "9-5"));
    return 0;
}
