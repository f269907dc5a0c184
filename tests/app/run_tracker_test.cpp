/*
 * Tests of the run tracker: coin payments and ranks, wins, losses, challenges and trophies, the
 * run file's line order, reading files with bad lines, and the totals at the campaign's end. Most
 * tests build a RunFiles fixture, so the tracker saves into a temporary folder of its own that
 * goes when the fixture does. They drive the tracker through countAttempt, recordWin, recordLoss,
 * payCoins and payRewards, then check its fields, the level it was given and the file on disk.
 */
#include "AppFixture.h"
#include "app/CampaignEnding.h"
#include "app/RunTracker.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "res/TextTable.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// Members start in declaration order: the folder first, then the host, so the host already exists
// when the tracker is handed its address.
struct RunFiles {
    fs::path folder = uniqueTempFolder("wirl_runs_");
    HeadlessHost host;
    RunTracker tracker{&host};
    // Without the override, saves would not go to the temporary folder.
    RunFiles() { tracker.folderOverride = folder; }
    ~RunFiles() {
        std::error_code ec;
        // The error_code form of remove_all keeps a failed removal from throwing out of a
        // destructor.
        fs::remove_all(folder, ec);
    }
    // Gives a level attached to the fixture's host with a chosen id and playlist position; the
    // caller owns it and keeps it alive as long as it needs.
    std::unique_ptr<Level> level(std::int32_t id, std::int32_t number = 0) {
        auto l = std::make_unique<Level>();
        l->attach(&host);
        l->levelId = id;
        l->levelNumber = number;
        return l;
    }
    // The tests never set runNumber, yet they expect run 0's file after a payment or a loss.
    fs::path file(int n) const { return folder / (std::to_string(n) + ".rcrun"); }
};

} // namespace

TEST(RunTracker, FirstWinPaysFiveCoinsAndRanksUp) {
    struct Case {
        std::int32_t coins, lives;
        std::int32_t rank, coinsAfter, livesAfter;
    };
    // Traced: 4 coins plus 5 gives 9, so one rank, 4 left and lives refilled to 3; 0 plus 5 ranks
    // up with nothing left; -1 plus 5 gives 4, too few for a rank, so rank and lives stay.
    for (const Case& c : {Case{4, 1, 1, 4, 3}, Case{0, 1, 1, 0, 3}, Case{-1, 2, 0, 4, 2}}) {
        RunFiles run;
        run.tracker.coins = c.coins;
        run.tracker.lives = c.lives;
        auto l = run.level(7, 2);
        run.tracker.recordWin(*l);
        EXPECT_EQ(run.tracker.rank, c.rank) << c.coins;
        EXPECT_EQ(run.tracker.coins, c.coinsAfter) << c.coins;
        EXPECT_EQ(run.tracker.lives, c.livesAfter) << c.coins;
        EXPECT_EQ(run.tracker.coinsTotal, 5u);
        EXPECT_EQ(run.tracker.solved, std::vector<std::uint32_t>{7});
        // The level sits at position 2, so position 3 is unlocked.
        EXPECT_EQ(run.tracker.unlocked, std::vector<std::uint32_t>{3}) << "the position after the solved one";
        EXPECT_TRUE(fs::exists(run.file(0))) << "a payment is saved";
    }
    RunFiles many;
    // 12 coins give two ranks of five each and leave 2.
    many.tracker.payCoins(12);
    EXPECT_EQ(many.tracker.rank, 2);
    EXPECT_EQ(many.tracker.coins, 2);
}

TEST(RunTracker, SecondWinPaysNothingAndBestsOnlyImprove) {
    RunFiles run;
    auto first = run.level(7, 0);
    // 12.9 seconds is kept as 12; the later win of 30 seconds is slower and does not replace it,
    // while its 4 clicks beat 6 and do.
    first->playAccumulated = 12.9f;
    first->clicks = 6;
    run.tracker.recordWin(*first);
    auto second = run.level(7, 0);
    second->playAccumulated = 30.f;
    second->clicks = 4;
    run.tracker.recordWin(*second);
    EXPECT_EQ(run.tracker.coinsTotal, 5u);
    EXPECT_EQ(run.tracker.solved.size(), 1u);
    EXPECT_EQ(run.tracker.unlocked.size(), 1u);
    const LevelRecord r = run.tracker.getRecord(7);
    EXPECT_EQ(r.wins, 2u);
    EXPECT_EQ(r.bestTime, 12u) << "whole seconds, and a slower win does not replace it";
    EXPECT_EQ(r.bestClicks, 4u);
    // Entry 3 of the level's challenge record holds the win count, here 2.
    EXPECT_EQ(second->challengeRecord[3], 2) << "the level keeps a copy for display";
}

TEST(RunTracker, FirstTryWinWithEveryChallengeIsADiamond) {
    RunFiles run;
    // Exactly one counted attempt before the win makes it a first try.
    run.tracker.countAttempt(9);
    auto l = run.level(9);
    run.tracker.recordWin(*l);
    LevelRecord r = run.tracker.getRecord(9);
    EXPECT_TRUE(r.firstTry && r.noExplosion && r.firstTryChallenge);
    // First try and no explosion alone earn bronze; the diamond needs click, time and try as well.
    EXPECT_EQ(trophyTextureName(r), "trophyBronze.png");
    for (Challenge c : {Challenge::Click, Challenge::Time, Challenge::Try})
        EXPECT_TRUE(run.tracker.markChallenge(c, 9));
    EXPECT_FALSE(run.tracker.markChallenge(Challenge::Try, 9)) << "already set";
    EXPECT_FALSE(run.tracker.markChallenge(Challenge::Try, 10)) << "no record, nothing set";
    r = run.tracker.getRecord(9);
    EXPECT_EQ(trophyTextureName(r), "trophyDiamond.png");
    EXPECT_EQ(trophyTextureId(r), 76u);
    EXPECT_EQ(toChallengeArray(r)[7], 15);

    // Two counted attempts before the win mean it is not a first try.
    run.tracker.countAttempt(11);
    run.tracker.countAttempt(11);
    auto later = run.level(11);
    run.tracker.recordWin(*later);
    EXPECT_FALSE(run.tracker.getRecord(11).firstTry) << "two attempts";
    EXPECT_FALSE(run.tracker.getRecord(11).firstTryChallenge);
}

TEST(RunTracker, LossesCostLivesAndThenARank) {
    RunFiles run;
    // With no lives left, a loss costs a rank and refills three lives; at rank 0 the rank stays
    // put.
    run.tracker.lives = 0;
    auto l = run.level(5);
    const std::int32_t attemptsBefore = l->attempts;
    run.tracker.recordLoss(*l);
    EXPECT_EQ(run.tracker.rank, 0) << "never below 0";
    EXPECT_EQ(run.tracker.lives, 3);
    EXPECT_EQ(run.tracker.getRecord(5).explosions, 1u);
    EXPECT_EQ(l->attempts, attemptsBefore + 1) << "an unsolved level counts the attempt";
    // The first explosion reaches the host as the "Explode" achievement.
    EXPECT_EQ(run.host.achievements, std::vector<std::string>{"Explode"});
    EXPECT_TRUE(fs::exists(run.file(0)));

    run.tracker.rank = 2;
    run.tracker.lives = 0;
    run.tracker.recordLoss(*run.level(5));
    EXPECT_EQ(run.tracker.rank, 1);
    EXPECT_EQ(run.tracker.getRecord(5).explosions, 2u);

    // Nothing counts in build mode, during a replay, or after the result.
    auto quiet = run.level(5);
    run.host.build = true;
    run.tracker.recordLoss(*quiet);
    run.host.build = false;
    quiet->statsRecorder->startReplay();
    run.tracker.recordLoss(*quiet);
    auto won = run.level(5);
    won->won = true;
    run.tracker.recordLoss(*won);
    EXPECT_EQ(run.tracker.getRecord(5).explosions, 2u);
}

TEST(RunTracker, ExtremeValuesFromAFileNeitherOverflowNorStall) {
    // A hand-edited run file may hold any 32-bit value; paying coins and
    // losing lives stay within the type (the sanitizer build traps on a
    // signed overflow) and two billion coins rank up at once.
    RunFiles run;
    // Keys 8, 9 and 10 set rank, lives and coins, as the run file test's expected text shows.
    run.tracker.applyLines("8 2147483647\n9 -2147483648\n10 2147483647\n", "test");
    ASSERT_EQ(run.tracker.coins, std::numeric_limits<std::int32_t>::max());
    run.tracker.payCoins(5);
    EXPECT_EQ(run.tracker.rank, std::numeric_limits<std::int32_t>::max());
    // 2147483647 % 5 is 2: the rank stays at the type's largest value and the remainder is kept.
    EXPECT_EQ(run.tracker.coins, std::numeric_limits<std::int32_t>::max() % 5);
    EXPECT_EQ(run.tracker.lives, 3);

    // Rank and lives at the smallest value: the loss leaves rank 0 and lives 3.
    run.tracker.applyLines("8 -2147483648\n9 -2147483648\n", "test");
    run.tracker.recordLoss(*run.level(5));
    EXPECT_EQ(run.tracker.rank, 0);
    EXPECT_EQ(run.tracker.lives, 3);
    run.tracker.applyLines("9 2147483647\n", "test");
    // At the largest lives value a loss only takes one away.
    run.tracker.recordLoss(*run.level(5));
    EXPECT_EQ(run.tracker.lives, std::numeric_limits<std::int32_t>::max() - 1);
}

// Counters a run file holds at their largest stay there: one more win,
// coin, attempt or explosion never wraps to a small number (a level won
// 4294967295 times still shows solved, not unsolved).
TEST(RunTracker, CountersAtTheirLargestStayThere) {
    RunFiles run;
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    const std::string max = std::to_string(kMax);
    // Keys 0 and 1 set coinsEarned and coinsTotal; in the record for level 7, keys 14, 15 and 16
    // set attempts, explosions and wins, and 9999 ends the record.
    run.tracker.applyLines(
        "0 " + max + "\n1 " + max + "\n13 7\n14 " + max + "\n15 " + max + "\n16 " + max + "\n9999\n", "test");
    auto l = run.level(7);
    // The level's signed attempt counter starts at its own largest value too, and must stay there.
    l->attempts = std::numeric_limits<std::int32_t>::max();
    run.tracker.countAttempt(7);
    run.tracker.recordLoss(*l);
    run.tracker.recordWin(*l);
    run.tracker.payCoins(std::numeric_limits<std::int32_t>::max());
    const LevelRecord r = run.tracker.getRecord(7);
    EXPECT_EQ(r.attempts, kMax);
    EXPECT_EQ(r.explosions, kMax);
    EXPECT_EQ(r.wins, kMax);
    EXPECT_EQ(run.tracker.coinsTotal, kMax);
    EXPECT_EQ(run.tracker.coinsEarned, kMax);
    EXPECT_EQ(l->attempts, std::numeric_limits<std::int32_t>::max());
    // Wins shown in the array are clamped to the largest signed value, so they stay positive.
    EXPECT_EQ(toChallengeArray(r)[3], std::numeric_limits<std::int32_t>::max()) << "shown as won";
    RunTracker back;
    // This tracker has no folder override; it reads the saved text straight through applyLines.
    back.applyLines(readFile(run.file(0)), "saved");
    EXPECT_EQ(back.getRecord(7).wins, kMax) << "and saved so";
}

TEST(RunTracker, RewardsArePaidOncePerLevel) {
    RunFiles run;
    auto l = run.level(4);
    // As the expectations show, the third value is the limit and the fourth the coins paid: 5
    // clicks within 10 pay 3, while 30 seconds over 20 pay nothing.
    l->clickReward = {true, false, 10, 3};
    l->timeReward = {true, false, 20, 4};
    l->clicks = 5;
    l->levelTime = 30.f;
    run.tracker.payRewards(*l);
    EXPECT_EQ(run.tracker.coins, 3) << "clicks within the limit, time over it";
    EXPECT_EQ(run.tracker.clickRewarded, std::vector<std::uint32_t>{4});
    EXPECT_TRUE(run.tracker.timeRewarded.empty());
    // Level 4 is already in clickRewarded, so a second call pays nothing.
    run.tracker.payRewards(*l);
    EXPECT_EQ(run.tracker.coins, 3);
}

TEST(RunTracker, TrophiesAndRankFrames) {
    LevelRecord r;
    EXPECT_EQ(trophyTextureName(r), "trophyNone.png");
    r.clickChallenge = r.timeChallenge = true;
    EXPECT_EQ(trophyTextureName(r), "trophySilver.png");
    r.tryChallenge = true;
    EXPECT_EQ(trophyTextureName(r), "trophyGold.png");
    // Frame boundaries: ranks 0 to 4 give frame 1, 5 gives frame 2, 19 gives 3, 29 gives 4 and 30
    // gives 5.
    const std::pair<int, const char*> frames[] = {{0, "rankframe_1.png"},  {4, "rankframe_1.png"},
                                                  {5, "rankframe_2.png"},  {19, "rankframe_3.png"},
                                                  {29, "rankframe_4.png"}, {30, "rankframe_5.png"}};
    for (const auto& [rank, name] : frames) EXPECT_EQ(rankFrameTextureName(rank), name) << rank;
    EXPECT_EQ(rankFrameTextureId(30), 71u);
    EXPECT_EQ(challengeIconName(Challenge::Try, true), "ach_trys_won.png");
    EXPECT_EQ(challengeIconName(Challenge::Click, false), "ach_click.png");
}

TEST(RunTracker, RunFileKeepsItsOrderAndReadsBack) {
    RunFiles run;
    RunTracker& t = run.tracker;
    t.runNumber = 2;
    t.playlistName = "Wirl - Official";
    t.runFlag = true;
    t.lastLevel = 12;
    t.rank = 1;
    t.lives = 2;
    t.coins = 4;
    t.coinsTotal = 9;
    t.coinsEarned = 8;
    t.unlocked = {0, 1};
    t.solved = {12};
    t.clickRewarded = {12};
    t.timeRewarded = {13};
    LevelRecord r;
    r.levelId = -12;
    r.attempts = 3;
    r.bestTime = 40;
    r.tryChallenge = true;
    t.records = {r};
    ASSERT_TRUE(t.save());
    // The lists come in the order solved (3), unlocked (2), click rewards (12), time rewards (11),
    // then each record from 13 to 25 closed by 9999; the 19 line shows 9999 for best clicks that
    // were never set.
    const std::string expected =
        "6 2\n7 0\n1 9\n0 8\n5 3\n4 3\n26 Wirl - Official\n27 1\n28 12\n8 1\n9 2\n10 4\n"
        "3 12\n2 0\n2 1\n12 12\n11 13\n"
        "13 -12\n14 3\n15 0\n16 0\n17 0\n18 40\n19 9999\n20 0\n21 0\n22 0\n23 0\n24 1\n25 0\n"
        "9999\n";
    EXPECT_EQ(readFile(run.file(2)), expected);

    RunTracker back;
    back.folderOverride = run.folder;
    EXPECT_TRUE(back.load(2));
    // A second tracker reading the file writes the same text again, so load and format agree line
    // for line.
    EXPECT_EQ(back.format(), expected);
}

TEST(RunTracker, LoadSkipsWhatItCannotReadAndAddsToWhatIsHeld) {
    RunFiles run;
    // Traced: "lives 2" and "10 many" are skipped and logged, "2 -4" is skipped, "2 5" is already
    // held, the record for level 8 is complete, and the record for level 9 never reaches its end
    // line.
    writeFile(run.file(3), "6 3\n9 1\nlives 2\n10 many\n2 -4\n2 5\n"
                           "13 8\n14 2\n9999\n"
                           "40 7\n10000 1\n"
                           "13 9\n16 1\n"); // the last record has no end line
    RunTracker& t = run.tracker;
    t.unlocked = {5, 6};
    LevelRecord held;
    held.levelId = 8;
    held.wins = 4;
    t.records = {held};
    LogCapture log;
    EXPECT_TRUE(t.load(3));
    EXPECT_EQ(t.lives, 1);
    EXPECT_EQ(t.coins, 0) << "a value that is not a number is skipped";
    EXPECT_EQ(t.unlocked, (std::vector<std::uint32_t>{5, 6}))
        << "a negative entry is skipped, a held one not doubled";
    ASSERT_EQ(t.records.size(), 1u) << "the file's record replaces the held one; the unfinished one is lost";
    EXPECT_EQ(t.records[0].attempts, 2u);
    EXPECT_EQ(t.records[0].wins, 0u);
    EXPECT_TRUE(log.has("line 3 skipped"));
    EXPECT_TRUE(log.has("line 4 skipped"));

    // A run without a file keeps the progress under its new number.
    EXPECT_FALSE(t.load(4));
    EXPECT_EQ(t.runNumber, 4);
    EXPECT_EQ(t.setting4, 3);
    EXPECT_EQ(t.lives, 1);
    EXPECT_EQ(t.records.size(), 1u);

    // A file copied under another number saves under its own.
    writeFile(run.file(5), "6 3\n");
    t.load(5);
    EXPECT_EQ(t.runNumber, 5);
}

// A run file of 200,000 lines (read in linear time: bench/ times it) reads to
// the same run as the rules say line by line: each list keeps the first of
// each value in file order after what was held, and a record replaces the
// first held record of its level in place.
TEST(RunTracker, ALongRunFileReadsAsItsLinesSay) {
    RunFiles run;
    std::string text;
    // A model of the expected result, built beside the text; seen pairs each list's address with a
    // value, so once keeps only a value's first appearance after the held ones.
    std::vector<std::uint32_t> unlocked = {4999, 123456}, solved, clicked, timed;
    std::map<std::int32_t, std::uint32_t> attempts{{-3, 1}};
    std::vector<std::int32_t> order = {-3};
    std::set<std::pair<const void*, std::uint32_t>> seen{{&unlocked, 4999}, {&unlocked, 123456}};
    auto once = [&seen](std::vector<std::uint32_t>& list, std::uint32_t v) {
        if (seen.insert({&list, v}).second) list.push_back(v);
    };
    int lines = 0;
    for (std::uint32_t i = 0; lines < 200000; ++i) {
        // 7919 shares no factor with 20000, so u takes each value from 0 to 19999 once per 20000
        // steps; at about 4.3 lines per step the loop runs past that and repeats values.
        const std::uint32_t u = (i * 7919u) % 20000u;
        text += "2 " + std::to_string(u) + "\n3 " + std::to_string(u / 2) + "\n12 " +
                std::to_string(u % 300) + "\n11 " + std::to_string(u % 7) + "\n";
        once(unlocked, u), once(solved, u / 2), once(clicked, u % 300), once(timed, u % 7);
        lines += 4;
        if (i % 10 == 0) {
            // Ids run from -3 to 2996, so many records repeat: a later record replaces the earlier
            // one in its place, so the expected attempts are the last i and the order is first
            // appearance, -3 first as the held record.
            const std::int32_t id = static_cast<std::int32_t>(i % 3000) - 3;
            text += "13 " + std::to_string(id) + "\n14 " + std::to_string(i) + "\n9999\n";
            lines += 3;
            if (!attempts.count(id)) order.push_back(id);
            attempts[id] = i;
        }
    }
    writeFile(run.file(7), text);
    RunTracker& t = run.tracker;
    t.unlocked = {4999, 123456};
    LevelRecord held;
    held.levelId = -3;
    held.attempts = 1;
    held.wins = 5;
    t.records = {held};
    ASSERT_TRUE(t.load(7));
    EXPECT_EQ(t.unlocked, unlocked);
    EXPECT_EQ(t.solved, solved);
    EXPECT_EQ(t.clickRewarded, clicked);
    EXPECT_EQ(t.timeRewarded, timed);
    ASSERT_EQ(t.records.size(), order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_EQ(t.records[k].levelId, order[k]);
        EXPECT_EQ(t.records[k].attempts, attempts[order[k]]);
    }
    // The file's record for -3 has no wins line, so the held 5 wins do not survive.
    EXPECT_EQ(t.records[0].wins, 0u) << "the held record was replaced whole";
}

// The campaign's end counts each level of the playlist once, whatever the
// run holds for other playlists, and names every total.
TEST(CampaignEnding, TotalsCountThePlaylistsLevelsOnce) {
    RunTracker run;
    // Level 99 is solved, but it is not on the playlist and must not count.
    run.solved = {11, 12, 99};
    LevelRecord a;
    a.levelId = 11;
    a.attempts = 3;
    a.explosions = 2;
    a.clickChallenge = a.timeChallenge = true;
    LevelRecord b;
    b.levelId = 12;
    b.attempts = 1;
    b.firstTryChallenge = true;
    LevelRecord elsewhere;
    elsewhere.levelId = 99; // another playlist's level
    elsewhere.attempts = 50;
    run.records = {a, b, elsewhere};
    run.coins = 7;
    run.rank = 2;
    run.hintsUsed = 4;
    TextTable table;
    // In the playlist 12 appears twice and 0 is not counted, so three levels remain: 11 and 12 are
    // won, attempts are 3+1, and the 12 possible challenges are four per level, of which a meets
    // two and b one.
    const std::string ending = campaignEndingText(run, {11, 12, 13, 12, 0},
                                                  [&table](std::uint32_t id) { return table.getText(id); });
    EXPECT_EQ(ending, "The campaign's last level is won! Some levels before it are still waiting.\n\n"
                      "Levels won: 2 of 3\n"
                      "Attempts: 4\n"
                      "Bombs set off: 2\n"
                      "Challenges met: 3 of 12\n"
                      "Coins and rank: 7 / 2\n"
                      "Hints used: 4\n"
                      "\nThank you for playing. Build your own levels in build mode (B).");
    // With 13 solved every level is won; rfind with position 0 tests that the text starts with the
    // phrase.
    run.solved.push_back(13);
    EXPECT_EQ(campaignEndingText(run, {11, 12, 13}, [&table](std::uint32_t id) { return table.getText(id); })
                  .rfind("The campaign is done!", 0),
              0u)
        << "every level won";
}
