#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rollover {

// rollover-cubes analyze FILE... [--json] [--check all|W-C,W-C...]: a table (or a JSON array)
// of what each cube asks of the player; with --check, the content rules judged on the cubes
// named (or all), their faults on standard error and exit status 4 when there are any.
int RunAnalyze(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rollover
