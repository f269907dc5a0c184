// Proven levels and hints: a custom level won by its author keeps the
// winning play as its solution; an edit makes it unproven; the upload
// refuses unproven levels; hints lead through the stored solution.
#include "AppFixture.h"
#include "LevelTool.h"
#include "app/GameInstance.h"
#include "app/RunTracker.h"
#include "app/Solutions.h"
#include "app/SteamIF.h"
#include "board/Segment.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// Taken from the build's WIRL_OFFICIAL_FOLDER definition.
const fs::path kOfficial = WIRL_OFFICIAL_FOLDER;

// The custom playlist "Mine" holding an official level of two clicks, the
// level open and past its intro.
struct ProvenGame {
    Assets assets{{{"one", levelWithId(1)}}};
    fs::path folder = assets.customPlaylist("Mine");
    std::unique_ptr<GameInstance> game;
    ProvenGame() {
        writeFile(folder / "Mine.playlist", "Both Hands\n");
        // A copy of the official level inside "Mine" is a custom level, which can be proven.
        fs::copy_file(kOfficial / "Both Hands.clvl", folder / "Both Hands.clvl");
        game = std::make_unique<GameInstance>(assets.root, false);
        EXPECT_TRUE(game->openPlaylist("Mine", true));
        start();
    }
    // Reloads level 0 and sets mode 1, used again after a win or an edit to play from the start.
    void start() {
        EXPECT_TRUE(game->loadLevel(0, true, true, true));
        game->setMode(1);
    }
    Level& level() { return *game->level; }
    // Press, 0.05 s, release, then four ticks of 0.05 s, so each click's effect has 0.2 s to
    // settle before the next step.
    void click(float x, float y) {
        game->onPointer(x, y, 0);
        game->tick(0.05f);
        game->onPointer(x, y, 1);
        for (int i = 0; i < 4; ++i) game->tick(0.05f);
    }
    // Runs the level tool's "check" on the level file with any extra arguments and keeps its error
    // output; the tests expect exit code 0 for a working solution, 1 for a changed board and 2 for
    // none.
    int check(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"check", (folder / "Both Hands.clvl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        const int code = leveltool::run(args, out, err);
        lastError = err.str();
        return code;
    }
    std::string lastError;
};

} // namespace

TEST(ProvenLevels, AWinKeepsThePlayAndAnEditClearsIt) {
    ProvenGame g;
    EXPECT_FALSE(g.game->levelProven("Both Hands"));
    EXPECT_EQ(g.game->unprovenLevels(), std::vector<std::string>{"Both Hands"});
    EXPECT_EQ(g.check(), 2) << "no stored solution yet";

    // These two clicks win the level.
    g.click(0.f, -300.f);
    g.click(0.f, 300.f);
    ASSERT_TRUE(g.level().won);
    const fs::path solution = g.folder / "Both Hands.solution";
    ASSERT_TRUE(fs::is_regular_file(solution));
    const std::string text = readFile(solution);
    // The solution's digest must match the digest of the saved board; this is how a solution names
    // its board.
    EXPECT_EQ(solutions::digestOf(text), solutions::boardDigest(readFile(g.folder / "Both Hands.clvl")));
    EXPECT_TRUE(g.game->levelProven("Both Hands"));
    EXPECT_TRUE(g.game->unprovenLevels().empty());
    EXPECT_EQ(g.check(), 0) << "the level tool plays the stored solution: " << g.lastError;

    // An edit saved: the play no longer names this board.
    g.start();
    // Moving the first segment by 10 and saving changes the board digest, so the stored play no
    // longer matches it.
    g.level().segments.front()->position.x += 10.f;
    ASSERT_TRUE(g.game->saveLevel(g.level()));
    EXPECT_FALSE(g.game->levelProven("Both Hands"));
    EXPECT_EQ(g.check(), 1) << g.lastError;
    EXPECT_NE(g.lastError.find("changed since it was won"), std::string::npos) << g.lastError;
    EXPECT_EQ(readFile(solution), text) << "the old play stays until the level is won again";
}

TEST(ProvenLevels, UnsavedEditsAndPlaysWithoutAWinProveNothing) {
    ProvenGame g;
    g.click(0.f, -300.f);
    // A click that does not win writes no solution.
    EXPECT_FALSE(fs::exists(g.folder / "Both Hands.solution"));
    g.start();
    // A win on a board that differs from the one on disk must not be stored.
    g.level().unsavedChanges = true; // the board is not the one on disk
    g.click(0.f, -300.f);
    g.click(0.f, 300.f);
    ASSERT_TRUE(g.level().won);
    EXPECT_FALSE(fs::exists(g.folder / "Both Hands.solution"));
}

TEST(ProvenLevels, TheUploadRefusesUnprovenLevelsAndNamesThem) {
    ProvenGame g;
    LogCapture log;
    // Asking for an upload while "Both Hands" is unproven is refused, and the log names the level.
    g.game->capturePreview("Title", "About");
    EXPECT_FALSE(g.game->workshopStatus().uploading);
    EXPECT_TRUE(log.has("was not shared") && log.has("\"Both Hands\"")) << log.text.str();
}

TEST(Hints, HintsLeadThroughTheStoredSolutionAndMeetNoChallenge) {
    ProvenGame g;
    g.click(0.f, -300.f);
    g.click(0.f, 300.f);
    ASSERT_TRUE(g.game->levelProven("Both Hands"));
    const std::string kept = readFile(g.folder / "Both Hands.solution");

    // A fresh record for the level: the author's own win met its challenges.
    g.game->runTracker->records.clear();
    g.start();
    const std::uint32_t hintsBefore = g.game->runTracker->hintsUsed;
    // At most four hints; each one's area centre is clicked until the level is won.
    for (int i = 0; i < 4 && !g.level().won; ++i) {
        g.game->showHint();
        ASSERT_TRUE(g.game->hint.has_value());
        EXPECT_NE(g.level().tipText.find("click the glowing piece"), std::string::npos) << g.level().tipText;
        const sf::FloatRect a = g.game->hint->area;
        g.click(a.left + a.width / 2.f, a.top + a.height / 2.f);
    }
    EXPECT_TRUE(g.level().won) << "two hints lead to the win";
    EXPECT_EQ(g.level().hintsUsed, 2);
    EXPECT_EQ(g.game->runTracker->hintsUsed, hintsBefore + 2);
    // The hinted win leaves the stored solution as it was.
    EXPECT_EQ(readFile(g.folder / "Both Hands.solution"), kept) << "a hinted win is no proof";
    const LevelRecord record = g.game->runTracker->getRecord(g.level().levelId);
    EXPECT_FALSE(record.clickChallenge || record.timeChallenge || record.tryChallenge)
        << "a hinted win meets no challenge";

    // The count survives in the run file.
    RunTracker again;
    // A fresh tracker reading the same run file must see the two extra hints.
    again.folderOverride = g.game->runTracker->folderOverride;
    again.applyLines(readFile(g.game->runTracker->filePath()), "run");
    EXPECT_EQ(again.hintsUsed, hintsBefore + 2);
}

TEST(Hints, NoHintWithoutAProvenSolution) {
    ProvenGame g;
    g.game->showHint();
    // Without a proven solution no hint is set, the tip says so, and no hint is counted.
    EXPECT_FALSE(g.game->hint.has_value());
    EXPECT_NE(g.level().tipText.find("No hint"), std::string::npos) << g.level().tipText;
    EXPECT_EQ(g.level().hintsUsed, 0);
}
