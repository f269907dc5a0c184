/*
 * Keeps a player's progress in memory and in a numbered text run file, where each line is a
 * numeric key and a value. load reads the file through applyLines into fields, once-only id lists
 * and per-level records, and format writes them back in a fixed order. The game events
 * (countAttempt, recordWin, recordLoss, payRewards, payCoins) change counters, coins, lives and
 * rank, and several of them save at once. Records are looked up by level id with a linear search,
 * and the first match wins. Counters are held at their ends rather than wrapping. The free
 * functions turn a record or a rank into display values and texture or icon names.
 */
#include "RunTracker.h"

#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "board/BoardHost.h"
#include "board/Level.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace wirl {

namespace {
// The run file's line with the number of hints shown in the run.
constexpr int kHintsKey = 40;
} // namespace

namespace {

bool contains(const std::vector<std::uint32_t>& list, std::uint32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void addOnce(std::vector<std::uint32_t>& list, std::uint32_t value) {
    if (!contains(list, value)) list.push_back(value);
}

// Clamps a 64-bit sum into the int32 range, so INT32_MAX plus 5 stays INT32_MAX and never turns
// negative.
std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A counter moved by `amount`, held at its ends rather than wrapping: a
// run file may hold any 32-bit value, and one more win must not read as none.
void countUp(std::uint32_t& counter, std::int64_t amount = 1) {
    // The amount may be negative, because payCoins passes its signed argument. So 3 plus -5 gives
    // 0, and 4294967295 plus 1 stays 4294967295.
    counter = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(counter) + amount, 0, std::numeric_limits<std::uint32_t>::max()));
}

// The id lists hold level ids as unsigned values, so id -1 becomes 4294967295. format writes that
// number, and applyLines reads it back (key 3) as the same value.
std::uint32_t idKey(std::int32_t levelId) {
    return static_cast<std::uint32_t>(levelId);
}

} // namespace

// Unsigned counts above INT32_MAX are capped there so they do not show as negative. The flag sets
// are summed bits: firstTry plus noExplosion gives 6.
std::array<std::int32_t, 9> toChallengeArray(const LevelRecord& r) {
    auto i32 = [](std::uint32_t v) {
        return static_cast<std::int32_t>(
            std::min<std::uint32_t>(v, std::numeric_limits<std::int32_t>::max()));
    };
    const std::int32_t flags = (r.extraFlag ? 1 : 0) | (r.firstTry ? 2 : 0) | (r.noExplosion ? 4 : 0);
    const std::int32_t challenges = (r.clickChallenge ? 1 : 0) | (r.timeChallenge ? 2 : 0) |
                                    (r.tryChallenge ? 4 : 0) | (r.firstTryChallenge ? 8 : 0);
    return {r.levelId,         i32(r.attempts), i32(r.explosions), i32(r.wins),   i32(r.bestTime),
            i32(r.bestClicks), flags,           challenges,        trophyCount(r)};
}

int trophyCount(const LevelRecord& r) {
    return (r.clickChallenge ? 1 : 0) + (r.timeChallenge ? 1 : 0) + (r.tryChallenge ? 1 : 0) +
           (r.firstTryChallenge ? 1 : 0);
}

// The ids run from 72 for no trophy up to 76 when all four challenges are met.
std::uint32_t trophyTextureId(const LevelRecord& r) {
    return 72u + static_cast<std::uint32_t>(trophyCount(r));
}

std::string trophyTextureName(const LevelRecord& r) {
    static const char* const names[5] = {"trophyNone.png", "trophyBronze.png", "trophySilver.png",
                                         "trophyGold.png", "trophyDiamond.png"};
    // trophyCount sums four bools, so the index always lies between 0 and 4.
    return names[trophyCount(r)];
}

// A rank of 7 gives 68. Negative ranks fall into the first band and give 67.
std::uint32_t rankFrameTextureId(std::int32_t rank) {
    if (rank < 5) return 67;
    if (rank < 10) return 68;
    if (rank < 20) return 69;
    if (rank < 30) return 70;
    return 71;
}

std::string rankFrameTextureName(std::int32_t rank) {
    // Subtracting 66 maps ids 67 to 71 onto "rankframe_1.png" to "rankframe_5.png".
    return "rankframe_" + std::to_string(rankFrameTextureId(rank) - 66) + ".png";
}

std::string challengeIconName(Challenge kind, bool won) {
    // Any kind other than Click and Time, which means Try, uses "ach_trys".
    const char* base =
        kind == Challenge::Click ? "ach_click" : (kind == Challenge::Time ? "ach_time" : "ach_trys");
    return std::string(base) + (won ? "_won.png" : ".png");
}

RunTracker::RunTracker(BoardHost* h) : host(h) {}

std::filesystem::path RunTracker::filePath() const {
    return filePath(runNumber);
}

// A set folderOverride replaces the documents runs folder entirely, and save() then skips making
// that folder.
std::filesystem::path RunTracker::filePath(std::int32_t number) const {
    // Reading creates nothing; save() makes sure the folder is there.
    const std::filesystem::path folder =
        folderOverride ? *folderOverride : userdata::documentsFolder() / "runs";
    return folder / (std::to_string(number) + runExtension);
}

// runNumber is set before the read, so even a failed load saves under n later. On failure only the
// three settings get their defaults; lists, records and other fields keep what they held. A
// missing file is not logged, but any other read error is.
bool RunTracker::load(std::int32_t n) {
    const std::filesystem::path path = filePath(n);
    ReadError why;
    const auto text = readWholeFile(path, &why);
    runNumber = n;
    if (!text) {
        if (!why.missing) logLine("Run file not read: " + why.message);
        setting7 = 0;
        setting4 = setting5 = 3;
        return false;
    }
    applyLines(*text, path.string());
    // A run file copied or renamed by hand still saves under its own name,
    // never over another run.
    runNumber = n;
    return true;
}

namespace {

// A list that takes each value once, with a set beside it so a long run file
// is read in linear time rather than checking each line against all before.
class OnceList {
public:
    // seen_ starts from the list's current content, so values held before this load are not added
    // twice.
    explicit OnceList(std::vector<std::uint32_t>& list) : list_(list), seen_(list.begin(), list.end()) {}
    void add(std::uint32_t value) {
        // insert reports true only for a value not seen before, and only such a value is appended.
        if (seen_.insert(value).second) list_.push_back(value);
    }

private:
    std::vector<std::uint32_t>& list_;
    std::unordered_set<std::uint32_t> seen_;
};

} // namespace

// Keys 13 to 25 fill `building` until a 9999 line stores it. `building` is not reset between
// records, so a key a record leaves out keeps the previous record's value.
void RunTracker::applyLines(std::string_view text, const std::string& source) {
    LevelRecord building;
    OnceList unlockedOnce(unlocked), solvedOnce(solved), timeOnce(timeRewarded), clickOnce(clickRewarded);
    // Where the first record of each level id is, as findRecord finds it.
    std::unordered_map<std::int32_t, std::size_t> recordAt;
    // Walking backwards lets the lowest index win for a repeated id. With id 5 at indexes 1 and 3,
    // recordAt[5] becomes 1, matching findRecord.
    for (std::size_t k = records.size(); k-- > 0;) recordAt[records[k].levelId] = k;
    RecordReader reader(text, source);
    for (LineRecord kv; reader.next(kv);) {
        // Lines with empty text are passed over without a log line.
        if (kv.text.empty()) continue;
        auto skip = [&](const std::string& why) {
            logLine("Run file \"" + source + "\", line " + std::to_string(kv.line) + " skipped: " + why);
        };
        // Only a key that passes isDigits is parsed; a key such as "-1" is logged and skipped.
        const auto key = isDigits(kv.key) ? parseInteger(kv.key) : std::nullopt;
        if (!key) {
            skip("the key " + quoteValue(kv.key) + " is not a number");
            continue;
        }
        // The hints key is handled before the unknown-key filter, because 40 lies in the range
        // that filter drops.
        if (*key == kHintsKey) {
            if (const auto n = readWholeValue(kv.value, 0, std::numeric_limits<std::uint32_t>::max()))
                hintsUsed = static_cast<std::uint32_t>(*n);
            else
                skip("the value " + quoteValue(kv.value) + " is not a number in range");
            continue;
        }
        // Keys this build does not know are passed over: a newer one may add them.
        if (*key > 9999 || (*key >= 30 && *key != 9999)) continue;
        if (*key == 26) {
            playlistName = std::string(kv.value);
            continue;
        }
        if (*key == 29) {
            sharedFolderName = std::string(kv.value);
            continue;
        }
        // A 9999 line closes a record. try_emplace stores the next free index only for a new id,
        // so a new id appends the record and an id already seen overwrites it in place.
        if (*key == 9999) {
            const auto [at, fresh] = recordAt.try_emplace(building.levelId, records.size());
            if (fresh)
                records.push_back(building);
            else
                records[at->second] = building;
            continue;
        }
        // A number as every file of the game reads one ("1e3" is a thousand).
        const auto v = readWholeValue(kv.value, std::numeric_limits<long long>::min(),
                                      std::numeric_limits<long long>::max());
        const bool isU32 = v && *v >= 0 && *v <= std::numeric_limits<std::uint32_t>::max();
        const bool isI32 = v && *v >= std::numeric_limits<std::int32_t>::min() &&
                           *v <= std::numeric_limits<std::int32_t>::max();
        // Keys 0 to 3 and 11 to 25 take unsigned values, except 13, since level ids are signed. So
        // "-1" is refused for key 14 but accepted for key 13.
        const bool unsignedKey = *key <= 3 || (*key >= 11 && *key <= 25 && *key != 13);
        if (unsignedKey ? !isU32 : !isI32) {
            skip("the value " + quoteValue(kv.value) + " is not a number in range");
            continue;
        }
        // Only one of u and s carries the value; the other is 0.
        const auto u = static_cast<std::uint32_t>(unsignedKey ? *v : 0);
        const auto s = static_cast<std::int32_t>(unsignedKey ? 0 : *v);
        switch (*key) {
        case 0:
            coinsEarned = u;
            break;
        case 1:
            coinsTotal = u;
            break;
        case 2:
            unlockedOnce.add(u);
            break;
        case 3:
            solvedOnce.add(u);
            break;
        case 4:
            setting4 = s;
            break;
        case 5:
            setting5 = s;
            break;
        case 6:
            break; // the number in the file's name counts (see below)
        case 7:
            setting7 = s;
            break;
        case 8:
            rank = s;
            break;
        case 9:
            lives = s;
            break;
        case 10:
            coins = s;
            break;
        case 11:
            timeOnce.add(u);
            break;
        case 12:
            clickOnce.add(u);
            break;
        case 13:
            building.levelId = s;
            break;
        case 14:
            building.attempts = u;
            break;
        case 15:
            building.explosions = u;
            break;
        case 16:
            building.wins = u;
            break;
        case 17:
            building.extraFlag = u != 0;
            break;
        case 18:
            building.bestTime = u;
            break;
        case 19:
            building.bestClicks = u;
            break;
        case 20:
            building.firstTry = u != 0;
            break;
        case 21:
            building.noExplosion = u != 0;
            break;
        case 22:
            building.clickChallenge = u != 0;
            break;
        case 23:
            building.timeChallenge = u != 0;
            break;
        case 24:
            building.tryChallenge = u != 0;
            break;
        case 25:
            building.firstTryChallenge = u != 0;
            break;
        case 27:
            runFlag = s != 0;
            break;
        case 28:
            lastLevel = s;
            break;
        default:
            break;
        }
    }
}

// Keys go out in a fixed order. Key 6 is written from runNumber even though applyLines ignores it.
std::string RunTracker::format() const {
    std::string out;
    auto line = [&out](int key, const std::string& value) {
        out += std::to_string(key) + " " + value + "\n";
    };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    std::string name = playlistName;
    // Line breaks are stripped so a name cannot start a new key line: "A\nB" is written as "AB".
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }),
               name.end());
    line(6, std::to_string(runNumber));
    line(7, std::to_string(setting7));
    line(1, std::to_string(coinsTotal));
    line(0, std::to_string(coinsEarned));
    line(5, std::to_string(setting5));
    line(4, std::to_string(setting4));
    line(26, name);
    line(27, flag(runFlag));
    line(28, std::to_string(lastLevel));
    // Written only for a shared playlist, so other runs keep their bytes.
    std::string folder = sharedFolderName;
    folder.erase(std::remove_if(folder.begin(), folder.end(), [](char c) { return c == '\n' || c == '\r'; }),
                 folder.end());
    if (!folder.empty()) line(29, folder);
    line(8, std::to_string(rank));
    line(9, std::to_string(lives));
    line(10, std::to_string(coins));
    // Written only when a hint was used, so runs without hints keep their bytes.
    if (hintsUsed > 0) line(kHintsKey, std::to_string(hintsUsed));
    for (std::uint32_t v : solved) line(3, std::to_string(v));
    for (std::uint32_t v : unlocked) line(2, std::to_string(v));
    for (std::uint32_t v : clickRewarded) line(12, std::to_string(v));
    for (std::uint32_t v : timeRewarded) line(11, std::to_string(v));
    // Each record ends with a bare "9999" line, which applyLines needs before it stores the
    // record.
    for (const LevelRecord& r : records) {
        line(13, std::to_string(r.levelId));
        line(14, std::to_string(r.attempts));
        line(15, std::to_string(r.explosions));
        line(16, std::to_string(r.wins));
        line(17, flag(r.extraFlag));
        line(18, std::to_string(r.bestTime));
        line(19, std::to_string(r.bestClicks));
        line(20, flag(r.firstTry));
        line(21, flag(r.noExplosion));
        line(22, flag(r.clickChallenge));
        line(23, flag(r.timeChallenge));
        line(24, flag(r.tryChallenge));
        line(25, flag(r.firstTryChallenge));
        out += "9999\n";
    }
    return out;
}

bool RunTracker::save() {
    // runsFolder is called only so the runs folder exists, which filePath relies on; its result is
    // unused.
    if (!folderOverride) userdata::runsFolder();
    std::string error;
    if (writeFileAtomic(filePath(), format(), &error)) return true;
    logLine("Could not write the run file: " + error);
    // The host, when there is one, is told of the failure along with the path.
    if (host) host->writeFailed(filePath(), error);
    return false;
}

void RunTracker::markReached(std::uint32_t levelNumber) {
    addOnce(unlocked, levelNumber);
}

bool RunTracker::isSolved(std::int32_t levelId) const {
    return contains(solved, idKey(levelId));
}

LevelRecord* RunTracker::findRecord(std::int32_t levelId) {
    for (LevelRecord& r : records)
        if (r.levelId == levelId) return &r;
    return nullptr;
}

LevelRecord RunTracker::getRecord(std::int32_t levelId) const {
    for (const LevelRecord& r : records)
        if (r.levelId == levelId) return r;
    // The default record has id 0 and the default best values, so it cannot be told apart from a
    // real, untouched record with id 0.
    return LevelRecord{};
}

// An unknown id gets a new record with one attempt. Every attempt is saved at once.
void RunTracker::countAttempt(std::int32_t levelId) {
    if (LevelRecord* r = findRecord(levelId)) {
        countUp(r->attempts);
    } else {
        LevelRecord fresh;
        fresh.levelId = levelId;
        fresh.attempts = 1;
        records.push_back(fresh);
    }
    save();
}

void RunTracker::recordWin(Level& level) {
    const std::int32_t id = level.levelId;
    // Winning level id 33 grants the "FirstChallenge" achievement.
    if (id == 33 && host) {
        host->setAchievement("FirstChallenge");
        host->storeStats();
    }
    LevelRecord* r = findRecord(id);
    if (r) {
        countUp(r->wins);
        // Flags are only ever set here, never cleared. A first record made by a win gets all three
        // flags, since no attempt or explosion has been counted for it.
        if (r->explosions < 1) r->noExplosion = true;
        if (r->attempts < 2) r->firstTry = true;
        if (r->firstTry) r->firstTryChallenge = true;
    } else {
        LevelRecord fresh;
        fresh.levelId = id;
        fresh.wins = 1;
        fresh.firstTry = fresh.noExplosion = fresh.firstTryChallenge = true;
        records.push_back(fresh);
        r = &records.back();
    }
    // Play time is clamped to between 0 and 4e9 before the cast, so 12.7 seconds gives 12. The
    // default 999999 makes the first win set bestTime.
    const float seconds = std::max(level.playTime(), 0.f);
    r->bestTime = std::min(r->bestTime, static_cast<std::uint32_t>(std::min(seconds, 4.0e9f)));
    r->bestClicks = std::min(r->bestClicks, static_cast<std::uint32_t>(std::max(level.clicks, 0)));
    level.challengeRecord = toChallengeArray(*r);
    // Only the first win of a level marks it solved, unlocks the next level number and pays 5
    // coins, which also saves. Later wins are not saved here.
    if (!contains(solved, idKey(id))) {
        solved.push_back(idKey(id));
        markReached(static_cast<std::uint32_t>(level.levelNumber + 1));
        payCoins(5);
    }
}

void RunTracker::recordLoss(Level& level) {
    // Nothing is counted in build mode, during a replay, or for a level already won or failed.
    if (host && host->buildMode()) return;
    if (level.statsRecorder && level.statsRecorder->replaying()) return;
    if (level.won || level.failed) return;
    if (host) {
        host->setAchievement("Explode");
        host->storeStats();
    }
    if (LevelRecord* r = findRecord(level.levelId)) {
        countUp(r->explosions);
    } else {
        LevelRecord fresh;
        fresh.levelId = level.levelId;
        fresh.explosions = 1;
        records.push_back(fresh);
    }
    // Counted without stepping past the ends of the type: a run file may
    // hold any 32-bit value.
    if (lives <= 0) {
        // With no lives left, the player drops one rank (never below 0) and gets a full set of
        // lives: rank 2 with 0 lives becomes rank 1 with livesPerRank lives.
        rank = rank > 0 ? rank - 1 : 0;
        lives = livesPerRank;
    } else {
        lives -= 1;
    }
    save();
    level.challengeRecord = toChallengeArray(getRecord(level.levelId));
    // The level's own attempt count grows only while the level is unsolved.
    if (!contains(solved, idKey(level.levelId))) level.attempts = saturate(std::int64_t{level.attempts} + 1);
}

void RunTracker::rankStep() {
    // Returning when coinsPerRank is zero or less keeps the division below from running by zero.
    if (coins < coinsPerRank || coinsPerRank <= 0) return;
    // One rank per full coinsPerRank coins, at once rather than a step at a
    // time: a hand-edited run can hold two billion coins.
    const std::int64_t steps = coins / coinsPerRank;
    rank = saturate(static_cast<std::int64_t>(rank) + steps);
    coins %= coinsPerRank;
    lives = livesPerRank;
}

void RunTracker::payCoins(std::int32_t amount) {
    // Coins are settled and ranked before the lifetime counters grow. A zero amount still saves.
    coins = saturate(static_cast<std::int64_t>(coins) + amount);
    rankStep();
    countUp(coinsTotal, amount);
    countUp(coinsEarned, amount);
    save();
}

void RunTracker::payRewards(Level& level) {
    const std::uint32_t id = idKey(level.levelId);
    std::int32_t sum = 0;
    CoinReward& click = level.clickReward;
    // Each reward is paid once, with paid set before the sum grows. The click reward needs clicks
    // at or under the limit.
    if (click.enabled && !click.paid && level.clicks <= click.limit) {
        click.paid = true;
        sum += std::max(click.coins, 0);
        addOnce(clickRewarded, id);
        save();
    }
    CoinReward& time = level.timeReward;
    // The integer time limit is compared as a float with the level's time; a limit equal to the
    // time still pays.
    if (time.enabled && !time.paid && static_cast<float>(time.limit) >= level.levelTime) {
        time.paid = true;
        sum += std::max(time.coins, 0);
        addOnce(timeRewarded, id);
        save();
    }
    // payCoins runs even when the sum is 0, so each payRewards call saves at least once.
    payCoins(sum);
}

// A kind other than Click and Time sets tryChallenge. firstTryChallenge cannot be set here.
// Nothing is saved.
bool RunTracker::markChallenge(Challenge kind, std::int32_t levelId) {
    LevelRecord* r = findRecord(levelId);
    if (!r) return false;
    bool& flag = kind == Challenge::Click ? r->clickChallenge
                                          : (kind == Challenge::Time ? r->timeChallenge : r->tryChallenge);
    const bool fresh = !flag;
    flag = true;
    return fresh;
}

} // namespace wirl
