#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wirl {

class BoardHost;
class Level;

// One level's results in a run.
struct LevelRecord {
    std::int32_t levelId = 0;
    std::uint32_t attempts = 0;
    std::uint32_t explosions = 0;
    std::uint32_t wins = 0;
    bool extraFlag = false;
    std::uint32_t bestTime = 999999;
    std::uint32_t bestClicks = 9999;
    bool firstTry = false;
    bool noExplosion = false;
    bool clickChallenge = false;
    bool timeChallenge = false;
    bool tryChallenge = false;
    bool firstTryChallenge = false;
};

enum class Challenge { Click, Time, Try };

// The record as the level keeps it for display (nine values): id, attempts,
// explosions, wins, best time, best clicks, then three bit sets:
// [6] extraFlag 1, firstTry 2, noExplosion 4;
// [7] clickChallenge 1, timeChallenge 2, tryChallenge 4, firstTryChallenge 8;
// [8] the number of trophy challenges met (0 to 4).
std::array<std::int32_t, 9> toChallengeArray(const LevelRecord& record);

// Trophies and ranks. The trophy counts the four challenge flags that are
// set; its texture ids run from 72 (none) to 76 (diamond). Rank frames are
// texture ids 67 to 71.
int trophyCount(const LevelRecord& record);
std::uint32_t trophyTextureId(const LevelRecord& record);
std::string trophyTextureName(const LevelRecord& record);
std::uint32_t rankFrameTextureId(std::int32_t rank);
std::string rankFrameTextureName(std::int32_t rank);
// The challenge icon of one kind, won or not ("ach_click_won.png", ...).
std::string challengeIconName(Challenge kind, bool won);

// The player's progress: reached and solved levels, per-level results,
// lives, coins and rank, kept in a numbered run file.
class RunTracker {
public:
    // The host gives achievements and the build-mode flag; it may be null.
    explicit RunTracker(BoardHost* host = nullptr);

    BoardHost* host = nullptr;
    std::int32_t runNumber = 0;
    std::vector<std::uint32_t> unlocked;
    std::vector<std::uint32_t> solved;
    std::vector<std::uint32_t> clickRewarded;
    std::vector<std::uint32_t> timeRewarded;
    // Where the player was: the playlist's name (26) and the level's id (28).
    // A shared playlist's file names are often alike, so its folder's name
    // is kept too (29, written only for one); the game looks both up among
    // the playlists it lists and never opens a path read from the file.
    std::string playlistName;
    std::string sharedFolderName;
    bool runFlag = false;
    std::int32_t lastLevel = -1;
    std::vector<LevelRecord> records;
    std::uint32_t coinsTotal = 0;
    std::uint32_t coinsEarned = 0;
    std::int32_t setting4 = 3, setting5 = 3, setting7 = 0;
    std::int32_t rank = 0;
    std::int32_t livesPerRank = 3;
    std::int32_t coinsPerRank = 5;
    std::int32_t lives = 3;
    std::int32_t coins = 0;
    // Hints shown in this run (key 40 of the run file).
    std::uint32_t hintsUsed = 0;
    std::string runExtension = ".rcrun";
    // Where run files live; the runs folder of the documents folder when unset.
    std::optional<std::filesystem::path> folderOverride;

    std::filesystem::path filePath() const;
    std::filesystem::path filePath(std::int32_t number) const;

    // Reads run n into the tracker without clearing it first: fields in the
    // file replace the held ones, list entries and records are added (a
    // record for an id already held replaces it). Lines that cannot be read
    // are skipped and logged. False when there is no file for n.
    bool load(std::int32_t n);
    // The reading step of load(), for a file's text already in memory;
    // `source` names it in the log.
    void applyLines(std::string_view text, const std::string& source);
    // Writes the run file; false when it cannot be written.
    bool save();

    void markReached(std::uint32_t levelNumber);
    bool isSolved(std::int32_t levelId) const;
    void countAttempt(std::int32_t levelId);
    void recordWin(Level& level);
    void recordLoss(Level& level);
    void payCoins(std::int32_t amount);
    void payRewards(Level& level);
    // Sets one challenge flag of the record with that id (none: nothing).
    // True when the flag was newly set.
    bool markChallenge(Challenge kind, std::int32_t levelId);
    // The record of a level, or the default record (id 0).
    LevelRecord getRecord(std::int32_t levelId) const;
    LevelRecord* findRecord(std::int32_t levelId);
    // The run file's text, in its written order.
    std::string format() const;

private:
    void rankStep();
};

} // namespace wirl
