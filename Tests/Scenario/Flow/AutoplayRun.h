#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentPath.h"
#include "Platform/Headless/Autoplay.h"

namespace rollover::testing {

inline const std::filesystem::path kFixtureWorlds =
    std::filesystem::path(ROLLOVER_FIXTURES_DIR) / "Worlds";

// The screen the game lays itself out for, in pixels.
struct AutoplayScreen {
    int width = 1080;
    int height = 1920;
};

// One game played by the autoplay, with its trace read back line by line.
struct AutoplayRun {
    headless::AutoplayResult result = headless::AutoplayResult::Failed;
    std::vector<nlohmann::json> lines;
    std::string errors;

    static AutoplayRun Play(const std::string& worlds, bool noDialogues = false,
                            std::optional<std::filesystem::path> preferences = std::nullopt,
                            AutoplayScreen screen = AutoplayScreen{}) {
        headless::AutoplayOptions options;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        options.content = kContent;
        options.worlds = kFixtureWorlds / worlds;
        options.noDialogues = noDialogues;
        options.preferencesFile = std::move(preferences);
        std::ostringstream out;
        std::ostringstream err;
        AutoplayRun run;
        run.result = headless::RunAutoplay(options, out, err);
        run.errors = err.str();
        std::istringstream trace(out.str());
        for (std::string line; std::getline(trace, line);) {
            run.lines.push_back(nlohmann::json::parse(line));
        }
        return run;
    }

    bool Finished() const { return result == headless::AutoplayResult::Finished; }

    // Index of the first line at or after `from` that matches, or npos.
    std::size_t Find(const std::function<bool(const nlohmann::json&)>& match,
                     std::size_t from = 0) const {
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (match(lines[i])) {
                return i;
            }
        }
        return std::string::npos;
    }
    std::size_t Find(const std::string& event, const std::string& key, const std::string& value,
                     std::size_t from = 0) const {
        return Find(
            [&](const nlohmann::json& line) {
                return line["event"] == event && line.contains(key) && line[key] == value;
            },
            from);
    }

    // The values of `key` of every line of the event, in order.
    std::vector<std::string> Values(const std::string& event, const std::string& key) const {
        std::vector<std::string> values;
        for (const nlohmann::json& line : lines) {
            if (line["event"] == event) {
                values.push_back(line[key].is_string() ? line[key].get<std::string>()
                                                       : line[key].dump());
            }
        }
        return values;
    }
    // "part id" of every dialogue started.
    std::vector<std::string> Dialogues() const {
        std::vector<std::string> shown;
        for (const nlohmann::json& line : lines) {
            if (line["event"] == "dialogue") {
                shown.push_back(line["part"].get<std::string>() + " " +
                                line["id"].get<std::string>());
            }
        }
        return shown;
    }
    // The cube a line belongs to: the id of the last cube created before it.
    std::string CubeAt(std::size_t index) const {
        for (std::size_t i = index + 1; i-- > 0;) {
            if (lines[i]["event"] == "cube") {
                return lines[i]["id"];
            }
        }
        return "";
    }
    const nlohmann::json& Last() const { return lines.back(); }
};

}  // namespace rollover::testing
