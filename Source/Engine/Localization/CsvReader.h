#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rollover::engine {

// One record of a CSV file and the line it starts on (counting from 1).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

// Reads comma-separated text as RFC 4180 has it: fields may be quoted, a quote inside a quoted
// field is doubled, quoted fields may hold commas and line breaks, and records end with LF or
// CRLF. A leading UTF-8 byte order mark is skipped, and a final line break adds no record. Line
// breaks inside quoted fields come out as LF whatever the file uses, so texts do not depend on
// the editor that saved them. Anything else throws DataError naming `fileName`, the line and
// column, and what was expected there.
std::vector<CsvRecord> ReadCsv(std::string_view text, std::string_view fileName);

}  // namespace rollover::engine
