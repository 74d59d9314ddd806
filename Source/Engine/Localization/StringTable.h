#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rollover::engine {

// One table of localized strings: a key per row and a text per locale column. Read from CSV
// whose header row holds a "keys" column and one column per locale code, in any order:
//
//     keys,en,de
//     cube,Cube,Würfel
//
// An empty cell means "not translated"; blank lines are skipped.
class StringTable {
public:
    static constexpr std::string_view kKeysColumn = "keys";

    StringTable() = default;
    StringTable(std::string name, std::vector<std::string> localeCodes);

    // Throws DataError naming `fileName`, the line and what was expected, with every problem of
    // the file when it is valid CSV.
    static StringTable Parse(std::string name, std::string_view csv, std::string_view fileName);
    // The table's name is the file's stem ("Cubes" for Cubes.csv).
    static StringTable Load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    // The locale columns in file order.
    const std::vector<std::string>& localeCodes() const { return localeCodes_; }
    std::size_t size() const { return entries_.size(); }

    // The text of `key` in the locale, or nullptr when the key, the locale or the text is
    // missing (an empty cell counts as missing).
    const std::string* Find(std::string_view key, std::string_view localeCode) const;

    // Replaces the key's text in one locale, adding the column or the key as needed.
    void Set(std::string_view key, std::string_view localeCode, std::string text);

private:
    int ColumnOf(std::string_view localeCode) const;

    std::string name_;
    std::vector<std::string> localeCodes_;
    std::map<std::string, std::vector<std::string>, std::less<>> entries_;
};

}  // namespace rollover::engine
