#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace wirl::leveltool {

// Runs the level tool with its arguments (without the program name); JSON
// goes to out, messages to err. Returns the exit code: 0 done (for check:
// won), 1 check did not win, 2 the file or script is unreadable or malformed.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace wirl::leveltool
