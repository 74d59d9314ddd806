/*
 * Holds one table's texts as rows by key, each row with one slot per locale, and fills them from
 * CSV or one text at a time. Load reads the file and hands it to Parse, which maps the header's
 * columns to slots and then copies the data rows over. Parse gathers the problems it finds and
 * returns a table only when there are none. Find and Set both rely on each row having as many
 * slots as localeCodes_ has codes.
 */
#include "Engine/Localization/StringTable.h"
#include "Engine/Core/Quoted.h"

#include <cstddef>
#include <utility>

#include "Engine/Data/DataError.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Localization/CsvReader.h"

namespace rollover::engine {
namespace {

// The game's tables hold a few hundred texts; far more is no table of this game.
constexpr std::size_t kMaxStringTableBytes = std::size_t{4} << 20;

// ReadCsv delivers an empty line as a record with a single empty field, and a line holding just a
// pair of quotes looks the same.
bool IsBlankLine(const CsvRecord& record) {
    return record.fields.size() == 1 && record.fields.front().empty();
}

}  // namespace

StringTable::StringTable(std::string name, std::vector<std::string> localeCodes)
    : name_(std::move(name)), localeCodes_(std::move(localeCodes)) {}

StringTable StringTable::Parse(std::string name, std::string_view csv, std::string_view fileName) {
    const std::vector<CsvRecord> records = ReadCsv(csv, fileName);
    std::vector<Diagnostic> problems;
    const auto problem = [&](int line, std::string message) {
        problems.push_back(Diagnostic{std::string(fileName), line, 0, std::move(message)});
    };

    auto header = records.begin();
    while (header != records.end() && IsBlankLine(*header)) {
        ++header;
    }
    if (header == records.end()) {
        problem(1, "expected a header row with a \"keys\" column and one column per locale code");
        throw DataError(std::move(problems));
    }

    int keysColumn = -1;
    std::vector<std::string> localeCodes;
    // Maps a file column to its slot in a row: the header de,keys,en gives 0, -1, 1. Columns with
    // a rejected title get -1 too, which keeps one entry per column so that the row loop can index
    // by column.
    std::vector<int> localeOfColumn;  // -1 for the keys column
    for (std::size_t column = 0; column < header->fields.size(); ++column) {
        const std::string& title = header->fields[column];
        if (title == kKeysColumn) {
            if (keysColumn >= 0) {
                problem(header->line,
                        "expected one \"keys\" column, found a second one in "
                        "column " +
                            std::to_string(column + 1));
            }
            keysColumn = static_cast<int>(column);
            localeOfColumn.push_back(-1);
        } else if (title.empty()) {
            problem(header->line, "expected a locale code as the title of column " +
                                      std::to_string(column + 1) + ", got an empty one");
            localeOfColumn.push_back(-1);
        } else {
            bool duplicate = false;
            for (const std::string& code : localeCodes) {
                duplicate = duplicate || code == title;
            }
            if (duplicate) {
                problem(header->line,
                        "expected each locale once, got a second column " + Quoted(title));
                localeOfColumn.push_back(-1);
            } else {
                localeOfColumn.push_back(static_cast<int>(localeCodes.size()));
                localeCodes.push_back(title);
            }
        }
    }
    // Without a keys column no row can be checked, so this throws at once, together with the
    // header problems found so far. Other header problems let the rows be checked as well.
    if (keysColumn < 0) {
        problem(header->line, "expected a \"keys\" column in the header row");
        throw DataError(std::move(problems));
    }

    StringTable table(std::move(name), std::move(localeCodes));
    std::map<std::string, int, std::less<>> firstLineOfKey;
    for (auto row = header + 1; row != records.end(); ++row) {
        if (IsBlankLine(*row)) {
            continue;
        }
        // Keeps the indexing below in range, since keysColumn and localeOfColumn were built from
        // the header's columns.
        if (row->fields.size() != header->fields.size()) {
            problem(row->line, "expected " + std::to_string(header->fields.size()) +
                                   " fields as in the header row, got " +
                                   std::to_string(row->fields.size()));
            continue;
        }
        const std::string& key = row->fields[keysColumn];
        if (key.empty()) {
            problem(row->line, "expected a key in the \"keys\" column");
            continue;
        }
        const auto [first, inserted] = firstLineOfKey.emplace(key, row->line);
        if (!inserted) {
            problem(row->line, "expected each key once, got " + Quoted(key) +
                                   " again (first on line " + std::to_string(first->second) + ")");
            continue;
        }
        std::vector<std::string> texts(table.localeCodes_.size());
        for (std::size_t column = 0; column < row->fields.size(); ++column) {
            if (localeOfColumn[column] >= 0) {
                texts[localeOfColumn[column]] = row->fields[column];
            }
        }
        table.entries_.emplace(key, std::move(texts));
    }
    if (!problems.empty()) {
        throw DataError(std::move(problems));
    }
    return table;
}

StringTable StringTable::Load(const std::filesystem::path& file) {
    TextFile read = ReadTextFile(file, kMaxStringTableBytes);
    if (!read.text) {
        throw DataError(
            {Diagnostic{file.string(), 0, 0, "expected a readable string table: " + read.problem}});
    }
    return Parse(file.stem().string(), std::move(*read.text), file.string());
}

const std::string* StringTable::Find(std::string_view key, std::string_view localeCode) const {
    const int column = ColumnOf(localeCode);
    const auto entry = entries_.find(key);
    if (column < 0 || entry == entries_.end()) {
        return nullptr;
    }
    const std::string& text = entry->second[column];
    // An empty text gives nullptr so that the service goes on to the default locale instead of
    // showing a blank. The pointer refers to the table's own string, so a later Set can change or
    // invalidate it.
    return text.empty() ? nullptr : &text;
}

void StringTable::Set(std::string_view key, std::string_view localeCode, std::string text) {
    int column = ColumnOf(localeCode);
    if (column < 0) {
        column = static_cast<int>(localeCodes_.size());
        localeCodes_.emplace_back(localeCode);
        // Existing rows get an empty slot for the new column, or indexing them by it would run
        // past their end. Adding "fr" to a table with en and de takes column 2 and grows each row
        // from two slots to three.
        for (auto& [existingKey, texts] : entries_) {
            texts.resize(localeCodes_.size());
        }
    }
    auto entry = entries_.find(key);
    if (entry == entries_.end()) {
        // Runs after any new column was added, so the new row has its full number of slots. Those
        // of the other locales stay empty and count as not translated.
        entry =
            entries_.emplace(std::string(key), std::vector<std::string>(localeCodes_.size())).first;
    }
    entry->second[column] = std::move(text);
}

int StringTable::ColumnOf(std::string_view localeCode) const {
    for (std::size_t column = 0; column < localeCodes_.size(); ++column) {
        if (localeCodes_[column] == localeCode) {
            return static_cast<int>(column);
        }
    }
    return -1;
}

}  // namespace rollover::engine
