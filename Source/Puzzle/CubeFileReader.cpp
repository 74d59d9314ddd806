/*
 * Joins the file system to the parser: the text read from disk goes to ParseCubeFile together with
 * the path, and a failed read comes back in the same result type.
 */
#include "Puzzle/CubeFileReader.h"

#include "Engine/Data/TextFile.h"

namespace rollover {

CubeParseResult LoadCubeFile(const std::filesystem::path& path) {
    const engine::TextFile file = engine::ReadTextFile(path);
    if (!file.text) {
        CubeParseResult result;
        result.errors.push_back({path.string(), 1, 1, file.problem});
        return result;
    }
    return ParseCubeFile(*file.text, path.string());
}

}  // namespace rollover
