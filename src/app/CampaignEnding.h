#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wirl {

class RunTracker;

// The screen after the campaign's last level: a heading, the run's totals
// over the playlist's levels (levels won, attempts, bombs set off,
// challenges met, coins and rank, hints) and a parting line. `text` gives
// the texts of the player's language.
std::string campaignEndingText(const RunTracker& run, const std::vector<std::int32_t>& levelIds,
                               const std::function<std::string(std::uint32_t)>& text);

} // namespace wirl
