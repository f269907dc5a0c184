// Fuzzes the run-file reader: any text applies without a fault, the run
// then takes the game's own changes (wins, losses, coins) without an
// overflow, and what it writes reads back to the same run.
#include "FuzzSupport.h"
#include "app/RunTracker.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"

#include <filesystem>

using namespace wirl;

namespace {

// The tracker saves as it goes; a folder that does not exist keeps the
// disk out of the loop (the save fails at once and is logged).
const std::filesystem::path kNoFolder = "/nonexistent/wirl-fuzz-runs";

std::string readBack(const std::string& text) {
    RunTracker back;
    back.applyLines(text, "fuzz");
    return back.format();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static HeadlessHost host;
    RunTracker run(&host);
    run.folderOverride = kNoFolder;
    run.applyLines(fuzz::asText(data, size), "fuzz");
    if (readBack(run.format()) != run.format()) fuzz::fail("a run file read from its own text changes");

    // The game's own changes on top of what was read, for a level the run
    // knows (the first record) and one it does not.
    Level level;
    level.attach(&host);
    level.levelId = run.records.empty() ? 7 : run.records.front().levelId;
    level.levelNumber = 3;
    run.countAttempt(level.levelId);
    run.recordLoss(level);
    run.payCoins(run.coinsPerRank);
    run.recordWin(level);
    run.payRewards(level);
    run.markChallenge(Challenge::Click, level.levelId);
    (void)trophyTextureName(run.getRecord(level.levelId));
    (void)rankFrameTextureName(run.rank);
    if (readBack(run.format()) != run.format())
        fuzz::fail("a run file written after play reads back changed");
    return 0;
}
