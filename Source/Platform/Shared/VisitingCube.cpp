/*
 * Reads a cube from a link when the text looks like one, and otherwise from a file.
 */
#include "Platform/Shared/VisitingCube.h"

#include "Puzzle/CubeFileReader.h"
#include "Puzzle/Layout/CubeLink.h"

namespace rollover::frontend {

CubeParseResult ReadVisitingCube(const std::string& fileOrLink) {
    if (LooksLikeCubeLink(fileOrLink)) {
        return ReadCubeLink(fileOrLink, "link");
    }
    return LoadCubeFile(fileOrLink);
}

}  // namespace rollover::frontend
