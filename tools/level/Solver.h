#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace wirl::leveltool {

// `solve LEVEL [--max-clicks N] [--seconds S] [--max-states N] [--runs N]
// [--write-script FILE]` (the arguments after the word "solve"): searches
// what the player can do, fewest clicks first, over distinct boards, and
// prints JSON with the shortest winning script, the boards reached, the
// boards that lose and the chance that random play of as many clicks wins.
// Returns 0 when a winning script was found, 1 when none was (none exists
// within the bound, or the bound ran out first), 2 when the level or an
// argument cannot be read.
int solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace wirl::leveltool
