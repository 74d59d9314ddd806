// Cube links: the address fragment a shared cube arrives in. The first byte chooses whether the
// rest is the link's text as typed, or bytes that the harness writes as a payload, so that the
// inflater and the parser behind it see every kind of stream, not only the base64 checks.
#include <cstdlib>
#include <span>
#include <string>

#include "Fuzz/FuzzInput.h"
#include "Puzzle/Layout/CubeDrawing.h"
#include "Puzzle/Layout/CubeLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string link = (data[0] & 1)
                                 ? "#cube=" + rollover::EncodeBase64Url(rest)
                                 : std::string(rollover::fuzz::AsText(rest.data(), rest.size()));
    const rollover::CubeParseResult read = rollover::ReadCubeLink(link, "fuzz link");
    if (read.Ok()) {
        // A cube that arrived by link leaves by link unchanged.
        const rollover::CubeParseResult again =
            rollover::ReadCubeLink(rollover::CubeLinkFragment(*read.layout), "again");
        if (!again.Ok() || rollover::CubeDrawing::Of(*again.layout).tokens !=
                               rollover::CubeDrawing::Of(*read.layout).tokens) {
            std::abort();
        }
    }
    return 0;
}
