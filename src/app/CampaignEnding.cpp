/*
 * Builds the campaign's closing text from the run: it counts the playlist's distinct non-zero
 * level ids, adds up each one's first matching record, and lays the totals out one labelled line
 * each.
 */
#include "CampaignEnding.h"

#include "app/RunTracker.h"
#include "base/TextIds.h"

#include <set>

namespace wirl {

std::string campaignEndingText(const RunTracker& run, const std::vector<std::int32_t>& levelIds,
                               const std::function<std::string(std::uint32_t)>& text) {
    // An id listed twice is one level.
    const std::set<std::int32_t> ids(levelIds.begin(), levelIds.end());
    std::uint64_t levels = 0, won = 0, attempts = 0, explosions = 0, challenges = 0;
    for (std::int32_t id : ids) {
        if (id == 0) continue; // an entry without a readable id
        ++levels;
        if (run.isSolved(id)) ++won;
        // Only the first record with this id is added; a later one for the same level is ignored.
        for (const LevelRecord& r : run.records) {
            if (r.levelId != id) continue;
            attempts += r.attempts;
            explosions += r.explosions;
            // The cast makes the sum 64-bit from its first term on.
            challenges += static_cast<std::uint64_t>(r.clickChallenge) + r.timeChallenge + r.tryChallenge +
                          r.firstTryChallenge;
            break;
        }
    }
    auto line = [&](std::uint32_t id, const std::string& value) { return text(id) + " " + value + "\n"; };
    // With no readable level both counts are 0, so the finished heading shows.
    std::string out = text(won == levels ? textid::kCampaignDone : textid::kEndReached) + "\n\n";
    out += line(textid::kEndLevelsWon,
                std::to_string(won) + " " + text(textid::kEndOf) + " " + std::to_string(levels));
    out += line(textid::kEndAttempts, std::to_string(attempts));
    out += line(textid::kEndExplosions, std::to_string(explosions));
    // Each level offers four challenges, so 3 levels give "... of 12".
    out += line(textid::kEndChallenges,
                std::to_string(challenges) + " " + text(textid::kEndOf) + " " + std::to_string(levels * 4));
    out += line(textid::kEndCoinsRank, std::to_string(run.coins) + " / " + std::to_string(run.rank));
    out += line(textid::kEndHints, std::to_string(run.hintsUsed));
    out += "\n" + text(textid::kEndThanks);
    return out;
}

} // namespace wirl
