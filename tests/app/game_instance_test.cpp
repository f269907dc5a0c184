/*
 * Tests GameInstance end to end on a temporary root that Assets fills with levels, playlists and
 * run files. Each test loads a level, drives frames with tick(dt), clicks with onPointer pairs and
 * keys with onKey, then checks the current level, the run tracker, the widgets and the log
 * captured by LogCapture. The timings come from the end transition: a 2 s intro, 3.5 s to advance
 * after a win, and a 3 s hold plus a 1 s fade after a loss.
 */
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/Settings.h"
#include "base/Log.h"
#include "base/TextIds.h"
#include "board/Background.h"
#include "board/Level.h"
#include "res/TextTable.h"
#include "ui/MenuWidget.h"
#include "ui/PopupWidget.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::apptest;

TEST(GameInstance, StartsAtTheFirstOfficialLevelWithTheIntro) {
    Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
    GameInstance game(assets.root, false);
    // The catalogue keeps playlist order, so index 1 is the entry "two", with id 12.
    ASSERT_EQ(game.catalogue.size(), 2u);
    EXPECT_EQ(game.catalogue[1].levelId, 12);
    game.loadStartLevel();
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->levelId, 11);
    EXPECT_EQ(game.level->getName(), "one");
    // Right after loading, mode is 6. Twenty-five ticks of 0.1 s are 2.5 s, past the intro's two
    // seconds, and mode is then 1.
    EXPECT_EQ(game.mode(), 6u);
    for (int i = 0; i < 25; ++i) game.tick(0.1f);
    EXPECT_EQ(game.mode(), 1u) << "the intro ends after two seconds";
}

TEST(GameInstance, MovingThroughThePlaylist) {
    Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    game.nextLevel();
    EXPECT_EQ(game.level->levelId, 12);
    // At the last entry, nextLevel leaves the current level in place.
    game.nextLevel(); // past the last: nothing
    EXPECT_EQ(game.level->levelId, 12);
    game.previousLevel();
    EXPECT_EQ(game.level->levelId, 11);
    // loadLevel by id returns the new level, and id 12 sits at catalogue position 1. An unknown id
    // returns nullptr and keeps the level already loaded.
    EXPECT_EQ(game.loadLevel(12, false, true, false)->levelNumber, 1);
    EXPECT_EQ(game.loadLevel(99, false, true, false), nullptr);
    EXPECT_EQ(game.level->levelId, 12);
}

TEST(GameInstance, MalformedLevelIsRefusedAndTheCurrentOneStays) {
    // The broken level's fourth line holds a word where a number belongs. The load error names
    // both the file and that line.
    Assets assets({{"good", levelWithId(1)}, {"broken", "8 2\n101\n102 6\n105 twelve\n"}});
    LogCapture log;
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    Level* before = game.level.get();
    game.nextLevel();
    // The same Level pointer shows the failed load did not replace the board.
    EXPECT_EQ(game.level.get(), before);
    EXPECT_NE(game.lastLoadError.find("broken.clvl"), std::string::npos);
    EXPECT_NE(game.lastLoadError.find("line 4"), std::string::npos);
    EXPECT_NE(log.text.str().find("broken.clvl"), std::string::npos);
}

TEST(GameInstance, WonLevelAdvancesAfterTheTransition) {
    Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    // Twenty-one ticks are 2.1 s, which clears the intro before the win is set, so the win is
    // judged during play.
    for (int i = 0; i < 21; ++i) game.tick(0.1f);
    game.level->won = true;
    int frames = 0;
    while (game.level->levelId == 11 && frames < 100) game.tick(0.1f), ++frames;
    // Advancing takes 3.5 s, which is 35 ticks of 0.1 s. The tolerance of one covers the tick on
    // which the win is noticed.
    EXPECT_NEAR(frames, 35, 1) << "3.5 s with auto-advance";
    EXPECT_EQ(game.level->levelId, 12);
}

TEST(GameInstance, WithoutAutoAdvanceTheLevelWaitsForContinue) {
    Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
    GameInstance game(assets.root, false);
    game.autoAdvance = false;
    game.loadStartLevel();
    for (int i = 0; i < 21; ++i) game.tick(0.1f);
    game.level->won = true;
    // Ten seconds pass without continue, and the level does not advance.
    for (int i = 0; i < 100; ++i) game.tick(0.1f);
    EXPECT_EQ(game.level->levelId, 11);
    game.requestContinue();
    // The 3.5 s transition counts from the continue request. Thirty-four ticks reach only 3.4 s,
    // and two more reach 3.6 s, past the mark.
    for (int i = 0; i < 34; ++i) game.tick(0.1f);
    EXPECT_EQ(game.level->levelId, 11);
    for (int i = 0; i < 2; ++i) game.tick(0.1f);
    EXPECT_EQ(game.level->levelId, 12);
}

// Official level 4: its middle switch feeds a bomb. The loss's line stays on
// the unfaded board until the player clicks (the press that set the bomb
// off does not count) or three seconds pass; then the board fades for a
// second and the level starts again.
TEST(GameInstance, ALossHoldsItsLineUntilAClickOrThreeSeconds) {
    // Reads the real official level file. An empty string means it could not be read, so the test
    // stops.
    const std::string hotWire = readFile(fs::path(WIRL_OFFICIAL_FOLDER) / "Hot Wire.clvl");
    ASSERT_FALSE(hotWire.empty());
    for (const bool click : {false, true}) {
        Assets assets({{"Hot Wire", hotWire}});
        GameInstance game(assets.root, false);
        game.loadStartLevel();
        for (int i = 0; i < 25; ++i) game.tick(0.1f);
        ASSERT_EQ(game.mode(), 1u);
        Level* before = game.level.get();
        // A click is two onPointer calls at the same point, with a last argument of 0 and then 1.
        game.onPointer(100, 0, 0);
        game.tick(0.1f);
        game.onPointer(100, 0, 1);
        game.tick(0.1f);
        ASSERT_TRUE(game.level->failed) << "the bomb went off";
        const std::string line = game.level->barTargetText;
        EXPECT_EQ(line, game.text(textid::kLossBomb));
        // One second after the loss, the board is the same, unfaded, and still shows the loss
        // line.
        for (int i = 0; i < 10; ++i) game.tick(0.1f);
        EXPECT_EQ(game.level.get(), before);
        EXPECT_EQ(game.level->fadeOverlay->alpha, 0.f) << "the board stays unfaded";
        EXPECT_EQ(game.level->barTargetText, line);
        if (click) {
            // This later click, not the one that set the bomb off, is what ends the hold.
            game.onPointer(-400, -300, 0);
            game.onPointer(-400, -300, 1);
        }
        // Without a click, about 1.1 s of the 3 s hold has passed, so roughly 2 s of hold remain
        // plus 1 s of fade, near 31 ticks. With a click only the fade is left, near 11 ticks. A
        // tolerance of two absorbs when the blast actually lands.
        int frames = 0;
        while (game.level.get() == before && frames < 100) game.tick(0.1f), ++frames;
        // The blast reaches the bomb a few updates after the press.
        EXPECT_NEAR(frames, click ? 11 : 31, 2) << (click ? "a second's fade" : "3 s in all, then the fade");
        EXPECT_FALSE(game.level->failed) << "the level started again";
    }
}

// A win says so in the bar with the challenges it met; without auto-advance
// it asks for the click, and the line stays until the next level.
TEST(GameInstance, AWinSaysLevelCompleteWithTheChallengesMet) {
    struct Case {
        bool autoAdvance;
        int clickLimit;
        std::uint32_t language;
        std::string line;
    } cases[] = {
        {true, 30, 0, "Level complete. Challenges met: clicks, time, attempts."},
        {false, 30, 0, "Level complete. Challenges met: clicks, time, attempts. Click here to continue."},
        {true, -1, 0, "Level complete. Challenges met: time, attempts."},
        {false, -1, 1,
         "Level geschafft. Herausforderungen geschafft: Zeit, Versuche. Klicke hier, um weiterzuspielen."},
    };
    for (const Case& c : cases) {
        Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
        GameInstance game(assets.root, false);
        game.autoAdvance = c.autoAdvance;
        // Language 1 gives the German line in the last case.
        game.texts->language = c.language;
        game.loadStartLevel();
        for (int i = 0; i < 21; ++i) game.tick(0.1f);
        // A click limit of -1 drops "clicks" from the challenges met, as the third case shows.
        game.level->clickLimit = c.clickLimit;
        game.level->onWon();
        game.level->resultShown = true; // a level without targets: as its check would
        game.tick(0.1f);
        EXPECT_EQ(game.level->barTargetText, c.line);
        // Three more seconds stay short of the 3.5 s advance, so level 11 remains and the line is
        // kept while the board fades.
        for (int i = 0; i < 30; ++i) game.tick(0.1f);
        EXPECT_EQ(game.level->levelId, 11);
        EXPECT_EQ(game.level->barTargetText, c.line) << "still there as the board fades";
    }
}

TEST(GameInstance, PlaylistCatalogueCases) {
    // Three levels plus the trailing blank line make four catalogue entries. Entries "a" and "b"
    // share id 5, and the log reports the duplicate, naming both.
    Assets assets({{"a", levelWithId(5)}, {"b", levelWithId(5)}, {"c", "1 2\n999\n8 7\n"}}, "\n");
    LogCapture log;
    GameInstance game(assets.root, false);
    ASSERT_EQ(game.catalogue.size(), 4u);
    EXPECT_EQ(game.catalogue[2].levelId, 0) << "an id after line 999 is not read";
    EXPECT_EQ(game.catalogue[3].name, "") << "a blank line is an entry";
    EXPECT_EQ(game.catalogue[3].position, 3u);
    const std::string text = log.text.str();
    EXPECT_NE(text.find("first \"a\" (1) and \"b\" (2) |||| ID: 5"), std::string::npos) << text;
}

TEST(GameInstance, ZoomStopsAtItsLimits) {
    Assets assets({{"one", levelWithId(1)}});
    GameInstance game(assets.root, false);
    // Zoom stops at its limits: 22 + 3 stops at 23, and -5 - 3 stops at -6. The one step that was
    // taken changes the view width by exactly 300.
    game.camera.zoomLevel = 22;
    game.zoom(3);
    EXPECT_EQ(game.zoomLevel(), 23);
    game.camera.zoomLevel = -5;
    const float before = game.camera.view.getSize().x;
    game.zoom(-3);
    EXPECT_EQ(game.zoomLevel(), -6);
    EXPECT_FLOAT_EQ(game.camera.view.getSize().x, before - 300.f);
}

TEST(GameInstance, ResumesTheRememberedOfficialLevel) {
    struct Case {
        std::string run;
        int expectedId;
        bool reachedFirst;
    };
    // A run file resumes its remembered level only when its "26" line names the official playlist
    // and its "28" id exists. Otherwise play starts at the first level, which is then recorded as
    // unlocked. In every case the tracker ends up on the official playlist, with lastLevel set to
    // the level loaded.
    const Case cases[] = {
        {"26 Wirl - Official\n28 12\n", 12, false},
        {"26 Wirl - Official\n28 99\n", 11, true}, // no such level: the first one
        {"26 Mine\n28 12\n", 11, true},            // a custom playlist resumes nothing
        {"28 12\n", 11, true},
    };
    for (const Case& c : cases) {
        Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
        writeFile(assets.documents() / "runs" / "0.rcrun", c.run);
        GameInstance game(assets.root, false);
        game.loadStartLevel();
        ASSERT_TRUE(game.level);
        EXPECT_EQ(game.level->levelId, c.expectedId) << c.run;
        EXPECT_EQ(!game.runTracker->unlocked.empty(), c.reachedFirst) << c.run;
        EXPECT_EQ(game.runTracker->lastLevel, c.expectedId);
        EXPECT_EQ(game.runTracker->playlistName, "Wirl - Official");
        EXPECT_TRUE(game.runTracker->runFlag);
    }
}

TEST(GameInstance, ResultsOfTheLevelReachTheRun) {
    Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    Level& level = *game.level;
    // One click and a win on the first attempt meet all four challenges, which earns the diamond
    // trophy and 5 coins.
    level.countClick();
    level.onWon();
    const LevelRecord r = game.runTracker->getRecord(11);
    EXPECT_EQ(r.attempts, 1u);
    EXPECT_EQ(r.wins, 1u);
    EXPECT_TRUE(r.clickChallenge && r.timeChallenge && r.tryChallenge && r.firstTryChallenge);
    EXPECT_EQ(trophyTextureName(r), "trophyDiamond.png");
    EXPECT_EQ(level.challengeRecord[3], 1) << "the level keeps a copy (taken before the judging)";
    EXPECT_EQ(game.runTracker->coinsTotal, 5u);
    const std::string saved = readFile(assets.documents() / "runs" / "0.rcrun");
    EXPECT_NE(saved.find("22 1\n23 1\n24 1\n25 1\n9999\n"), std::string::npos) << "the trophy is stored";

    game.nextLevel();
    Level& next = *game.level;
    // A lost attempt on level 12 records an explosion for that level and leaves the run with 2
    // lives.
    game.attemptLost(next);
    EXPECT_EQ(game.runTracker->getRecord(12).explosions, 1u);
    EXPECT_EQ(game.runTracker->lives, 2);
}

TEST(GameInstance, ReopeningAPlaylistContinuesAtTheFurthestLevelReached) {
    Assets assets({{"one", levelWithId(11)},
                   {"two", levelWithId(12)},
                   {"three", levelWithId(13)},
                   {"four", levelWithId(14)}});
    PlaylistInfo official;
    {
        GameInstance game(assets.root, false);
        // The official playlist is the one whose origin is 0.
        for (const PlaylistInfo& p : game.listPlaylists())
            if (p.origin == 0) official = p;
        ASSERT_EQ(official.name, "Wirl - Official");
        game.loadStartLevel();
        // openPlaylistAndPlay goes to the later of two places: the level after the furthest one
        // won, or the furthest level played. Wins on 11 and 12 lead to 13, playing on to 14 leads
        // to 14, and with every level won it stays on the last level.
        game.openPlaylistAndPlay(official);
        EXPECT_EQ(game.level->levelId, 11) << "nothing reached yet: the first level";
        // Levels one and two are won, then the player goes back to the first.
        game.levelWon(*game.level);
        game.nextLevel();
        game.levelWon(*game.level);
        game.loadLevelAtPosition(0);
        EXPECT_EQ(game.level->levelId, 11);
        game.openPlaylistAndPlay(official);
        EXPECT_EQ(game.level->levelId, 13) << "the level after the furthest won";
        EXPECT_EQ(game.level->title, "three");
        // Played on to four without winning it: where play last was is
        // further still.
        game.nextLevel();
        game.openPlaylistAndPlay(official);
        EXPECT_EQ(game.level->levelId, 14);
        // The run is saved before this instance goes away, so the second instance starts from it
        // at level 14.
        game.runTracker->save();
    }
    // The next start remembers it as well.
    GameInstance again(assets.root, false);
    again.loadStartLevel();
    EXPECT_EQ(again.level->levelId, 14);
    // Back to the first level: the levels won are not forgotten.
    again.loadLevelAtPosition(0);
    again.openPlaylistAndPlay(official);
    EXPECT_EQ(again.level->levelId, 13);
    // Every level won: the last one.
    again.loadLevelAtPosition(3);
    again.levelWon(*again.level);
    again.loadLevelAtPosition(0);
    again.openPlaylistAndPlay(official);
    EXPECT_EQ(again.level->levelId, 14);
}

TEST(GameInstance, TheEndOfAPlaylistSaysSoAndOffersThePlaylistsPage) {
    Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    game.nextLevel();
    for (int i = 0; i < 21; ++i) game.tick(0.1f);
    game.level->won = true;
    // Four seconds after the win pass the 3.5 s advance. Since there is no next entry, the level
    // stays, its won flag is cleared and the bar shows the playlist-finished tip.
    for (int i = 0; i < 40; ++i) game.tick(0.1f);
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->levelId, 12) << "the last level stays on the board";
    EXPECT_FALSE(game.level->won);
    EXPECT_TRUE(game.level->tipShown);
    EXPECT_EQ(game.level->tipText, game.text(textid::kPlaylistFinished));
    // The official playlist's end: the campaign's totals first, then the
    // playlists page.
    PopupWidget* ending = nullptr;
    for (const auto& w : game.widgets)
        if (auto* p = dynamic_cast<PopupWidget*>(w.get()); p && p->okButton) ending = p;
    ASSERT_NE(ending, nullptr);
    // The label is wrapped to the pop-up's width, so newlines become spaces. rfind at position 0
    // then checks that the label starts with the end-reached text.
    std::string shown = ending->label; // wrapped to the pop-up's width
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown.rfind(game.text(textid::kEndReached), 0), 0u) << shown;
    EXPECT_EQ(game.mainMenu(), nullptr);
    const sf::IntRect ok = ending->okButton->rect();
    // Clicking 5 pixels inside the OK button's rectangle, then one tick, opens the main menu on
    // its playlists page.
    game.onPointer(static_cast<float>(ok.left + 5), static_cast<float>(ok.top + 5), 0);
    game.onPointer(static_cast<float>(ok.left + 5), static_cast<float>(ok.top + 5), 1);
    game.tick(0.1f);
    ASSERT_NE(game.mainMenu(), nullptr);
    EXPECT_EQ(game.mainMenu()->titleText, game.text(MenuWidget::titleTextId(menupage::kPlaylists)))
        << "the playlists page";
    // After 2.5 more seconds the same level is still shown, with its fade overlay back at zero.
    for (int i = 0; i < 25; ++i) game.tick(0.1f);
    EXPECT_EQ(game.level->levelId, 12);
    EXPECT_EQ(game.level->fadeOverlay->alpha, 0.f) << "the board is not left hidden";
}

// A won level followed only by entries that cannot be opened (a thousand
// missing files), with auto-advance: each is tried once, the playlist is
// finished, and then nothing is tried again frame after frame (the log
// stays as it was, a few named lines and one count).
TEST(GameInstance, AWinBeforeOnlyBrokenEntriesTriesEachOnceAndStops) {
    std::string missing;
    // One playable level is followed by a thousand entries whose files do not exist.
    for (int i = 0; i < 1000; ++i) missing += "missing " + std::to_string(i) + "\n";
    Assets assets({{"one", levelWithId(11)}}, missing);
    LogCapture log;
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    for (int i = 0; i < 21; ++i) game.tick(0.1f);
    game.level->won = true;
    for (int i = 0; i < 40; ++i) game.tick(0.1f);
    const std::string text = log.text.str();
    auto count = [&text](const std::string& what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    // Only ten skipped entries get their own log line; the other 990 are folded into one count
    // line and into the pop-up's "(+990)".
    EXPECT_EQ(count("Skipped: "), 10u);
    EXPECT_EQ(count("Skipped 990 more levels"), 1u);
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->levelId, 11);
    EXPECT_FALSE(game.level->won) << "the level is ready to be played again";
    EXPECT_EQ(game.level->tipText, game.text(textid::kPlaylistFinished));
    EXPECT_NE(game.messages.shown(game).find("(+990)"), std::string::npos) << "one pop-up lists them";
    // Ten more seconds of ticks leave the log the same size, which shows no entry is retried.
    for (int i = 0; i < 100; ++i) game.tick(0.1f);
    EXPECT_EQ(log.text.str().size(), text.size()) << "nothing is tried again";
}

// The log keeps to what helps a player or a bug report: a line for each
// level loaded, warnings and errors. The detail (files listed, the first
// node of each segment clicked) comes with the settings' detail key only.
TEST(GameInstance, TheLogIsQuietUnlessTheDetailIsAskedFor) {
    for (const bool detail : {false, true}) {
        // Official level 4 as "one": a click on its top switch.
        Assets assets(
            {{"one", readFile(fs::path(WIRL_OFFICIAL_FOLDER) / "Hot Wire.clvl")}, {"two", levelWithId(12)}});
        writeFile(assets.customPlaylist("Mine") / "Mine.playlist", "mine\n");
        writeFile(assets.customPlaylist("Mine") / "mine.clvl", levelWithId(40));
        // The settings line "44 1" turns on detail logging, and the instance writes it back in its
        // current settings.
        if (detail) writeFile(assets.documents() / "gi" / "gi.gd", "44 1\n");
        std::string text;
        {
            LogCapture log;
            GameInstance game(assets.root, false);
            game.loadStartLevel();
            for (int i = 0; i < 25; ++i) game.tick(0.1f); // past the intro
            // Listing playlists three times gives the detail log at least three file listings.
            // Each click on the board lets the detail log record the clicked segment's first node.
            for (int i = 0; i < 3; ++i) {
                game.listPlaylists();
                game.onPointer(100, -300, 0);
                game.onPointer(100, -300, 1);
            }
            game.nextLevel();
            text = log.text.str();
            if (detail)
                EXPECT_NE(formatSettings(game.currentSettings()).find("\n44 1\n"), std::string::npos);
            else
                EXPECT_EQ(formatSettings(game.currentSettings()).find("\n44 "), std::string::npos);
        }
        // Turns detail logging off again so the setting does not carry into the next case.
        setDetailLog(false);
        auto count = [&text](const std::string& what) {
            std::size_t n = 0;
            for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count("Level loaded: one (Wirl - Official)\n"), 1u) << text;
        EXPECT_EQ(count("Level loaded: two (Wirl - Official)\n"), 1u) << text;
        EXPECT_EQ(count("Level loaded: "), 2u) << text;
        EXPECT_EQ(count("First Node Index") > 0, detail) << text;
        EXPECT_EQ(count("Mine.playlist\n") >= 3, detail) << "the files listed";
        // Otherwise only warnings: the fixture has no music to play.
        std::istringstream lines(text);
        // Without detail, every log line must be either a level-loaded line or a missing-song
        // warning.
        for (std::string line; !detail && std::getline(lines, line);)
            EXPECT_TRUE(line.rfind("Level loaded: ", 0) == 0 || line.rfind("Failed to open song: ", 0) == 0)
                << line;
    }
}

// The bar's tips are about the game, in the player's language: a tip that
// shows is one of the game's own, and every one of them is there.
TEST(GameInstance, TheBarsTipsAreAboutTheGameInBothLanguages) {
    for (const std::uint32_t language : {0u, 1u}) {
        Assets assets({{"one", levelWithId(11)}});
        GameInstance game(assets.root, false);
        game.texts->language = language;
        game.loadStartLevel();
        ASSERT_TRUE(game.level);
        std::vector<std::string> ours;
        // The tip ids run from kTipFirst up to, but not including, kTipEnd. The level must hold
        // exactly these texts, in this order.
        for (std::uint32_t id = textid::kTipFirst; id < textid::kTipEnd; ++id) ours.push_back(game.text(id));
        std::vector<std::string> tips;
        for (const Tip& t : game.level->tips) tips.push_back(t.text);
        EXPECT_EQ(tips, ours) << "language " << language;
        // Ticks for up to 200 s until a tip shows. The tip must be one of the game's own, and it
        // must also be the bar's text.
        for (int i = 0; i < 2000 && !game.level->tipShown; ++i) game.tick(0.1f);
        ASSERT_TRUE(game.level->tipShown) << "a tip shows once the level has run a while";
        EXPECT_NE(std::find(ours.begin(), ours.end(), game.level->tipText), ours.end())
            << game.level->tipText;
        EXPECT_EQ(game.level->barTargetText, game.level->tipText) << "nothing more useful was there";
    }
}

// Next and previous level on keys every keyboard has; the keypad's keys
// still do the same.
TEST(GameInstance, LevelKeysStepThroughThePlaylist) {
    using K = sf::Keyboard;
    Assets assets({{"one", levelWithId(11)}, {"two", levelWithId(12)}});
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    // A key press is onKey with false and then true.
    auto press = [&game](int key) {
        game.onKey(key, false);
        game.onKey(key, true);
    };
    // Period and Comma are checked first, then Numpad6 and Numpad4. Each pair must go from level
    // 11 to level 12 and back.
    for (const auto& [next, previous] : {std::pair{K::Period, K::Comma}, std::pair{K::Numpad6, K::Numpad4}}) {
        press(next);
        EXPECT_EQ(game.level->levelId, 12) << "key " << next;
        press(previous);
        EXPECT_EQ(game.level->levelId, 11) << "key " << previous;
    }
}
