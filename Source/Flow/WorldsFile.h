#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Flow/World.h"

namespace rollover::engine {
class AudioClipCatalogue;
}

namespace rollover {

class HelpClips;

// The worlds of the game in order, as the content authors them in Worlds.json:
//
//     { "worlds": [ { "colorTop": "#8fd3ff", "colorBottom": "#fff1d6", "soundtrack": "world-1",
//                     "cubes": [ { "cube": "Cubes/1-1.cube", "dialogue": "Dialogues/1-1.xml" },
//                                { "cube": "Cubes/1-2.cube", "video": "arrows" }, ... ] } ] }
//
// Colours are "#rrggbb" or "#rrggbbaa"; `soundtrack` names a sound clip and `video` a help
// clip of the content's clips folder; `cube` and `dialogue` are paths relative to the file's folder
// that must stay inside the content root and name existing files. Every world holds exactly five
// cubes, and there are one to nine worlds, so that every cube code the game can reach names a cube.
class WorldsFile {
public:
    // Where the game's worlds live, relative to the content root.
    static constexpr const char* kContentPath = "Worlds.json";

    struct Options {
        // Empty: the file's own folder.
        std::filesystem::path contentRoot;
        // The sounds soundtracks must name; null accepts every name and makes one clip per
        // distinct name (for content without sound files, such as tests).
        const engine::AudioClipCatalogue* sounds = nullptr;
        // The help clips `video` must name; null accepts every name.
        const HelpClips* clips = nullptr;
    };

    // Throws engine::DataError listing every problem, each with the file, line and column, the
    // JSON path ("worlds[1].cubes[3].cube") and what was expected. Nothing is returned then.
    static std::vector<World> Read(const std::filesystem::path& file, const Options& options);
    static std::vector<World> Read(const std::filesystem::path& file) { return Read(file, {}); }
    // The same from text; `file` names it in messages and places its folder.
    static std::vector<World> Parse(std::string text, const std::filesystem::path& file,
                                    const Options& options);
};

}  // namespace rollover
