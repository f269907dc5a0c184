#pragma once
// The level's challenges (clicks, attempts, time) with the player's count so
// far, as the line shown over the board while playing.
#include "ui/UiHost.h"

#include <string>
#include <vector>

namespace wirl {

// The words of the line, in the player's language.
struct ChallengeWords {
    std::string heading = "Challenges";
    std::string clicks = "clicks";
    std::string attempts = "attempts";
    std::string time = "time";
};

// One challenge: "clicks 3/30", and whether the count is past its limit.
struct ChallengePart {
    std::string text;
    bool over = false;
};

// Clicks, attempts and time, in that order.
std::vector<ChallengePart> challengeParts(const StatsView& stats, const ChallengeWords& words);
// "Challenges: clicks 3/30 | attempts 1/2 | time 0:12/0:50".
std::string challengeLine(const StatsView& stats, const ChallengeWords& words);
// Whole seconds as minutes and seconds ("1:05"); nothing below zero.
std::string clockText(float seconds);

} // namespace wirl
