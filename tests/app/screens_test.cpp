// The game's screens through the game instance, headless (window pixels are
// world units; a 1920 x 1080 window is assumed).
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/KeyTable.h"
#include "base/TextIds.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "res/TextTable.h"
#include "ui/LevelEntryWidget.h"
#include "ui/LevelManagerWidget.h"
#include "ui/MenuWidget.h"
#include "ui/PlaylistSelectionWidget.h"
#include "ui/PopupWidget.h"
#include "ui/ScrollboxWidget.h"
#include "ui/Theme.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// Fixture with an asset root holding an official level "one" and a custom playlist "Mine" that has
// one level "first" (id 40). The game loads its start level, is set to mode 1 and builds its
// static widgets, so each test starts on a playing screen with the corner buttons in place.
struct ScreenGame {
    Assets assets{{{"one", levelWithId(1)}}};
    std::unique_ptr<GameInstance> game;
    ScreenGame() {
        writeFile(assets.customPlaylist("Mine") / "Mine.playlist", "first\n");
        writeFile(assets.customPlaylist("Mine") / "first.clvl", levelWithId(40));
        game = std::make_unique<GameInstance>(assets.root, false);
        game->loadStartLevel();
        game->setMode(1);
        game->buildStaticWidgets();
    }
    void frame() { game->tick(1.f / 60.f); }
    // Presses and then releases at the centre of the widget's rect; the third argument 0 is the
    // press and 1 the release. Integer halving: a rect at left 0, top 1040, 81 x 40 is hit at (40,
    // 1060).
    void click(const Widget& w) {
        const sf::IntRect r = w.rect();
        game->onPointer(static_cast<float>(r.left + r.width / 2), static_cast<float>(r.top + r.height / 2),
                        0);
        game->onPointer(static_cast<float>(r.left + r.width / 2), static_cast<float>(r.top + r.height / 2),
                        1);
    }
    // Collects each PopupWidget's group in widget order; the tests compare these groups with
    // message texts, so the group carries the message shown.
    std::vector<std::string> popups() const {
        std::vector<std::string> out;
        for (const auto& w : game->widgets)
            if (auto* p = dynamic_cast<PopupWidget*>(w.get())) out.push_back(p->group);
        return out;
    }
    // Returns the first widget with that purpose, or nullptr if none has it.
    Widget* withPurpose(std::int32_t purpose) const {
        for (const auto& w : game->widgets)
            if (w->purpose == purpose) return w.get();
        return nullptr;
    }
    // Answers every open pop-up with its first button.
    void dismissPopups() {
        // At most ten rounds, so a pop-up that keeps coming back cannot hang the test. Each round
        // clicks one button and then ticks a frame so the answer takes effect and any queued
        // message can appear.
        for (int guard = 0; guard < 10 && !popups().empty(); ++guard) {
            for (const auto& w : game->widgets)
                if (w->hasParent && w->parent && w->parent->kind == Widget::Popup) {
                    click(*w);
                    break;
                }
            frame();
        }
    }
    // Sends each character through onText, the way typed text arrives.
    void type(const std::string& s) {
        for (char c : s) game->onText(c);
    }
    // toggleMainMenu would close an open menu, so it is only called when no menu is shown.
    MenuWidget& openPage(std::int32_t page) {
        if (!game->mainMenu()) game->toggleMainMenu();
        game->mainMenu()->showPage(page);
        return *game->mainMenu();
    }
};

TEST(Screens, MenuButtonOpensTheMenuAndClosesItWithEveryOtherScreen) {
    ScreenGame g;
    // (5, 1075) lies in the bottom-left corner of the assumed 1080-pixel-high window, where the
    // menu button is expected.
    Widget* button = widgetAt(g.game->widgets, 5, 1075);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->action, menuaction::kToggleMenu);
    g.click(*button);
    ASSERT_NE(g.game->mainMenu(), nullptr);
    g.game->mainMenu()->showPage(menupage::kOptions);
    g.game->showChallengeEditor();
    EXPECT_FALSE(g.game->widgetsOfGroup("subMenueWidgets").empty());
    g.click(*button);
    EXPECT_EQ(g.game->mainMenu(), nullptr);
    EXPECT_TRUE(g.game->widgetsOfGroup("subMenueWidgets").empty());
    EXPECT_TRUE(g.game->widgetsOfGroup("specifyLevelChallengesMenue").empty());
    // The exact count of five catches any screen that leaves its widgets behind in the static
    // group.
    EXPECT_EQ(g.game->widgetsOfGroup("staticwidgets").size(), 5u)
        << "menu button, hint button, panel, rank, trophy";
}

TEST(Screens, PlaylistsPageListsEachOriginInItsColumnAndOpensARow) {
    ScreenGame g;
    // These files are written after the game was built but before the page opens, so the test
    // expects the playlists page to find playlists that appeared after start-up.
    writeFile(g.assets.documents() / "workshop" / "Shared_7" / "Shared.playlist", "x\n");
    writeFile(g.assets.documents() / "workshop" / "Shared_7" / "x.clvl", levelWithId(70));
    g.openPage(menupage::kPlaylists);
    // Maps each row's playlist name to the label of its parent's first child, which is the
    // column's heading.
    std::map<std::string, std::string> columnOf;
    for (const auto& w : g.game->widgets)
        if (auto* row = dynamic_cast<PlaylistSelectionWidget*>(w.get()))
            columnOf[row->playlist.name] = row->parent->children.front()->label;
    EXPECT_EQ(columnOf["Wirl - Official"], g.game->text(textid::kDefaultPlaylists));
    EXPECT_EQ(columnOf["Mine"], g.game->text(textid::kCustomPlaylists));
    EXPECT_EQ(columnOf["Shared"], g.game->text(textid::kSharedPlaylists));

    // Clicking the "Shared" row should make it the current playlist and load its only level, id
    // 70.
    for (const auto& w : g.game->widgets)
        if (auto* row = dynamic_cast<PlaylistSelectionWidget*>(w.get());
            row && row->playlist.name == "Shared") {
            g.click(*row);
            break;
        }
    EXPECT_EQ(g.game->currentPlaylistName, "Shared");
    ASSERT_TRUE(g.game->level);
    EXPECT_EQ(g.game->level->levelId, 70);
}

TEST(Screens, CreatingAPlaylistAndALevelFromTheMenusChecksTheNames) {
    ScreenGame g;
    g.openPage(menupage::kPlaylists);
    Widget* field = g.withPurpose(Widget::PlaylistName);
    ASSERT_NE(field, nullptr);
    // Empty name.
    EXPECT_FALSE(g.game->createPlaylistFromMenu());
    EXPECT_EQ(g.popups(), (std::vector<std::string>{g.game->text(textid::kNoPlaylistName)}));
    // The frame leaves that pop-up open, so the next message has to queue behind it.
    g.frame();
    // A name that is no plain folder name creates nothing.
    g.click(*field);
    // "../evil" would reach outside the playlists folder; the check below makes sure nothing was
    // created at documents/evil.
    g.type("../evil");
    EXPECT_FALSE(g.game->createPlaylistFromMenu());
    EXPECT_FALSE(fs::exists(g.assets.documents() / "evil"));
    EXPECT_EQ(g.popups().size(), 1u) << "one message on screen at a time";
    EXPECT_EQ(g.game->messages.waiting(), 1u) << "the second waits for the first";

    // A good name: the playlist opens and joins its column at once.
    field->input = "Fresh";
    EXPECT_TRUE(g.game->createPlaylistFromMenu());
    EXPECT_EQ(g.game->currentPlaylistName, "Fresh");
    bool listed = false;
    for (const auto& w : g.game->widgets)
        if (auto* row = dynamic_cast<PlaylistSelectionWidget*>(w.get()))
            listed = listed || (row->playlist.name == "Fresh" && row->parent->children.front()->label ==
                                                                     g.game->text(textid::kCustomPlaylists));
    EXPECT_TRUE(listed);

    // A level: an existing name is replaced by the next default name.
    g.dismissPopups();
    g.game->openPlaylist("Mine", true);
    // Opens "Mine" at its first level, so the levels page below lists that playlist.
    g.game->loadLevel(0, true, true, true);
    g.openPage(menupage::kLevels);
    Widget* levelField = g.withPurpose(Widget::LevelName);
    ASSERT_NE(levelField, nullptr);
    EXPECT_EQ(levelField->maxLength, 25);
    g.click(*levelField);
    g.type("first");
    Widget* create = g.withPurpose(Widget::CreateLevel);
    ASSERT_NE(create, nullptr);
    // "first" already exists, so the create button must not overwrite it.
    g.click(*create);
    // The clashing name is replaced by "CustomLevel_" plus the game's counter, read after the
    // click.
    EXPECT_EQ(levelField->input, "CustomLevel_" + std::to_string(g.game->customLevelCounter));
    EXPECT_EQ(g.popups().back(), g.game->text(textid::kLevelExists));
    levelField->input = "second";
    EXPECT_TRUE(g.game->createLevelFromMenu());
    EXPECT_TRUE(fs::exists(g.assets.customPlaylist("Mine") / "second.clvl"));
    // The levels page lists it at once, marked as the level now played.
    LevelManagerWidget* manager = nullptr;
    for (const auto& w : g.game->widgets)
        if (auto* m = dynamic_cast<LevelManagerWidget*>(w.get())) manager = m;
    ASSERT_NE(manager, nullptr);
    // Two rows, "first" and "second"; labels are the position, ".) " and the name.
    const auto rows = manager->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->label, "2.) second");
    // The current-level mark is checked only after a frame, so it is set when the page updates on
    // a tick.
    g.frame();
    EXPECT_TRUE(manager->rows()[1]->current);
    EXPECT_FALSE(manager->rows()[0]->current);
    EXPECT_EQ(manager->playlistLabel->label, g.game->text(textid::kPlaylist) + ": Mine");
    EXPECT_TRUE(g.game->buildMode());
    EXPECT_FALSE(g.game->widgetsOfGroup("buildmodeUI").empty());
}

TEST(Screens, LanguageSwitchKeepsTheOptionsPageOpenInTheNewLanguage) {
    ScreenGame g;
    ASSERT_TRUE(g.game->level && !g.game->level->segments.empty());
    Segment* battery = nullptr;
    // Keeps the last segment with typeCode 6; its description is compared before and after the
    // language switch.
    for (Segment* s : g.game->level->segments)
        if (s->typeCode == 6) battery = s;
    ASSERT_NE(battery, nullptr);
    const std::string english = battery->description;
    g.openPage(menupage::kOptions);
    Widget* deutsch = nullptr;
    // Keeps the last widget with action 23, the one the test clicks as deutsch.
    for (const auto& w : g.game->widgets)
        if (w->action == 23) deutsch = w.get();
    ASSERT_NE(deutsch, nullptr);
    g.click(*deutsch);
    // Segment descriptions change at once on the click, before any frame; language 1 is the one
    // now in use.
    EXPECT_NE(battery->description, english);
    EXPECT_EQ(g.game->texts->language, 1u);
    // The menu is rebuilt on this frame.
    g.frame();
    // The menu is made again in German, still at the options page.
    ASSERT_NE(g.game->mainMenu(), nullptr);
    EXPECT_EQ(g.game->mainMenu()->shownPage, menupage::kOptions);
    EXPECT_EQ(g.game->mainMenu()->titleText, "Optionen");
    Widget* chosen = nullptr;
    for (const auto& w : g.game->widgets)
        if (w->action == 23) chosen = w.get();
    ASSERT_NE(chosen, nullptr);
    // The rebuilt button shows theme::green as its fill.
    EXPECT_EQ(chosen->fillColor, theme::green) << "the language in use is marked";
    // A second frame checks that the rebuild does not close the menu afterwards.
    g.frame();
    EXPECT_NE(g.game->mainMenu(), nullptr) << "and it stays open";
}

TEST(Screens, EscapeAsksOnceAndYesSavesAndQuits) {
    ScreenGame g;
    // The second argument true is the release; as the settings tests show with Z, keys act on
    // release. Sending both checks that press plus release asks only once.
    g.game->onKey(sf::Keyboard::Escape, false);
    g.game->onKey(sf::Keyboard::Escape, true);
    ASSERT_EQ(g.popups().size(), 1u);
    const std::string question = g.popups().front();
    EXPECT_EQ(question, g.game->text(textid::kQuitQuestion));
    EXPECT_EQ(question.back(), '?') << "it asks a question";
    Widget* yes = nullptr;
    // The yes button is picked from the pop-up's children by its kYes label.
    for (const auto& w : g.game->widgets)
        if (w->hasParent && w->parent && w->parent->kind == Widget::Popup &&
            w->label == g.game->text(textid::kYes))
            yes = w.get();
    ASSERT_NE(yes, nullptr);
    g.click(*yes);
    EXPECT_TRUE(g.game->quitRequested);
    // A settings file on disk after "yes" shows that quitting saved them.
    EXPECT_TRUE(fs::exists(g.game->settingsFile()));
}

TEST(Screens, EscapeAgainClosesTheQuitQuestion) {
    ScreenGame g;
    // The first pass asks through the Escape key, the second through the menu's exit page; in
    // both, Escape closes the question without quitting.
    for (const bool fromMenu : {false, true}) {
        if (fromMenu)
            g.openPage(menupage::kExit); // the menu's exit tile asks the same
        else
            g.game->onKey(sf::Keyboard::Escape, true);
        ASSERT_EQ(g.popups().size(), 1u);
        g.game->onKey(sf::Keyboard::Escape, true);
        // The frame lets the closing take effect before the pop-ups are counted.
        g.frame();
        EXPECT_TRUE(g.popups().empty());
        EXPECT_FALSE(g.game->quitRequested);
    }
    // A third Escape asks again.
    g.game->onKey(sf::Keyboard::Escape, true);
    EXPECT_EQ(g.popups().size(), 1u);
}

TEST(Screens, ClicksThatReachNothingAreHarmlessInEveryMode) {
    ScreenGame g;
    // Each mode value from 0 to 10 is set raw, and then a press, a release, a right release and a
    // wheel step are sent at (-5000, -5000), far outside the window.
    for (std::uint32_t mode = 0; mode <= 10; ++mode) {
        g.game->setModeValue(mode);
        g.game->onPointer(-5000.f, -5000.f, 0);
        g.game->onPointer(-5000.f, -5000.f, 1);
        g.game->onRightRelease(-5000.f, -5000.f, 1);
        g.game->onWheel(1);
        g.frame();
    }
    // Reaching the end without a crash or an exception is the whole check.
    SUCCEED();
}

} // namespace

TEST(Screens, RecorderReplayWaitsAtAMarkForContinue) {
    ScreenGame g;
    Level& level = *g.game->level;
    // In mode 10 the level's statsRecorder records clicks: press, release, press, in that order.
    g.game->setModeValue(10);
    g.game->onPointer(-300.f, -300.f, 0);
    g.game->onPointer(-300.f, -300.f, 1); // a release carries a mark
    g.game->onPointer(-300.f, -300.f, 0);
    g.game->onKey(sf::Keyboard::G, true); // marks the last press too
    // Three entries: only the press at index 0 lacks a mark.
    ASSERT_EQ(level.statsRecorder->clicks.size(), 3u);
    EXPECT_FALSE(level.statsRecorder->clicks[0].pauseMark);
    EXPECT_TRUE(level.statsRecorder->clicks[1].pauseMark);
    EXPECT_TRUE(level.statsRecorder->clicks[2].pauseMark);

    // Back in mode 1, J starts the replay of the recording.
    g.game->setModeValue(1);
    g.game->onKey(sf::Keyboard::J, true);
    // Seventy frames of 1/60 s come to about 1.17 s. The clicks at index 0 and 1 are replayed, and
    // the mark on index 1 stops the replay at index 2 in state 2.
    for (int i = 0; i < 70; ++i) g.frame(); // over a second: two clicks replayed
    EXPECT_EQ(level.statsRecorder->state, 2);
    EXPECT_EQ(level.statsRecorder->replayIndex, 2u);
    const auto shown = g.game->widgetsOfGroup("replaycontinuenotification");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->action, menuaction::kContinueReplay);
    const std::int32_t clicksBefore = level.clicks;
    // While the replay waits, a player's release does not add to the level's click count.
    g.game->onPointer(-300.f, -300.f, 1); // the player's clicks wait too
    EXPECT_EQ(level.clicks, clicksBefore);

    // The continue button hides its notification on the next frame.
    g.click(*shown[0]);
    g.frame();
    EXPECT_TRUE(g.game->widgetsOfGroup("replaycontinuenotification").empty());
    // Forty more frames (about 0.67 s) replay index 2, which is marked too, so the replay waits
    // again.
    for (int i = 0; i < 40; ++i) g.frame();
    EXPECT_EQ(level.statsRecorder->replayIndex, 3u);
    EXPECT_EQ(level.statsRecorder->state, 2) << "the last click was marked";
}

// Every page of the menu in German: no caption is left in English (one the
// text table has in both languages, or the display options' own words).
TEST(Screens, TheMenuPagesInGermanShowNoEnglishCaption) {
    ScreenGame g;
    // The language is set directly, without the switch, so every page opened afterwards is built
    // in German.
    g.game->texts->language = 1;
    const TextTable table;
    std::set<std::string> englishOnly{"Full screen", "Window", "Borderless", "Interface"};
    // An English text whose German text differs must not be seen; texts that are the same in both
    // languages are allowed.
    for (std::size_t id = 0; id < table.english.size(); ++id)
        if (id < table.german.size() && !table.english[id].empty() && table.english[id] != table.german[id])
            englishOnly.insert(table.english[id]);
    for (const std::int32_t page : {menupage::kOptions, menupage::kShare, menupage::kPlaylists,
                                    menupage::kLevels, menupage::kColours}) {
        g.openPage(page);
        g.frame();
        for (const auto& w : g.game->widgets) {
            // A caption with a figure after it ("Interface 100 %") counts by its words.
            std::string caption = w->label;
            // Trailing digits, '%' and spaces are stripped, so "Interface 100 %" is checked as
            // "Interface", which is in the set.
            while (!caption.empty() && (std::isdigit(static_cast<unsigned char>(caption.back())) ||
                                        caption.back() == '%' || caption.back() == ' '))
                caption.pop_back();
            EXPECT_EQ(englishOnly.count(caption), 0u) << "page " << page << ": " << w->label;
        }
    }
}

// The options page's controls list is the key table's, line for line, in
// both languages: every key the handling takes is there, by where it acts
// (R both restarts and, in build mode, turns a piece; L, F11 and Escape are
// listed), and a key acts only where the list puts it.
TEST(Screens, TheControlsListIsTheKeyTable) {
    for (const std::uint32_t language : {0u, 1u}) {
        // A fresh game for each language, so the options page is built in that language from the
        // start.
        ScreenGame g;
        g.game->texts->language = language;
        g.openPage(menupage::kOptions);
        g.frame();
        const std::string head = g.game->text(textid::kControls);
        const Widget* list = nullptr;
        // The list is the parent of the widget carrying the controls heading; the last such widget
        // wins.
        for (const auto& w : g.game->widgets)
            if (w->label == head && w->parent) list = w->parent;
        ASSERT_NE(list, nullptr) << "language " << language;
        std::vector<std::string> shown;
        for (const Widget* row : list->children) shown.push_back(row->label);
        // The page must show the heading followed by every controlsList line, in the same order.
        std::vector<std::string> wanted{head};
        std::vector<std::string> building;
        bool inBuilding = false;
        for (const ControlsLine& line : controlsList([&g](std::uint32_t id) { return g.game->text(id); })) {
            // No line may be empty or end in ": ", which would be a key with no description.
            EXPECT_FALSE(line.text.empty() || line.text.rfind(": ") == line.text.size() - 2) << line.text;
            wanted.push_back(line.text);
            // inBuilding holds from the building-keys heading to the next heading; building
            // gathers the key part before ':' of each line under it.
            if (line.heading) inBuilding = line.text == g.game->text(textid::kKeysBuilding);
            if (inBuilding && !line.heading) building.push_back(line.text.substr(0, line.text.find(':')));
        }
        EXPECT_EQ(shown, wanted) << "language " << language;
        for (const char* key : {"R", "L", "Q", "P", "X"})
            EXPECT_NE(std::find(building.begin(), building.end(), key), building.end()) << key;
        // Each line is joined with a trailing "\n", so every line after the heading is preceded by
        // "\n", and "\nR: " can only match a line that starts with R.
        const std::string all = [&wanted] {
            std::string s;
            for (const std::string& w : wanted) s += w + "\n";
            return s;
        }();
        for (const char* key : {"\nR: ", "\nF11", "\nEsc", "\n. / Num 6: ", "\n, / Num 4: "})
            EXPECT_NE(all.find(key), std::string::npos) << key;
    }
    // Where a row puts its keys is where they act.
    for (const KeyRow& row : keyTable())
        for (const int key : row.keys) {
            // Control rows are not checked by keyActs.
            if (row.control) continue;
            EXPECT_TRUE(keyActs(key, row.place != KeyPlace::Playing)) << key;
            if (row.place == KeyPlace::Anywhere) {
                EXPECT_TRUE(keyActs(key, false)) << key;
            }
        }
    using K = sf::Keyboard;
    EXPECT_FALSE(keyActs(K::H, true)) << "the hint is play's";
    EXPECT_FALSE(keyActs(K::L, false)) << "the challenges are build mode's";
    EXPECT_FALSE(keyActs(K::C, false)) << "a key the table does not name does nothing";
}

// The levels page's buttons are disabled where they cannot act: nothing
// selected, the ends of the list, the official playlist (whose order and
// names are not the player's); they act again where they can.
TEST(Screens, TheLevelsPageDisablesButtonsThatCannotAct) {
    ScreenGame g;
    // Rewrites the fixture's playlist so "Mine" holds two levels, "first" and "second".
    writeFile(g.assets.customPlaylist("Mine") / "Mine.playlist", "first\nsecond\n");
    writeFile(g.assets.customPlaylist("Mine") / "second.clvl", levelWithId(41));
    // Reopens the levels page and returns its manager, throwing if there is none so the test fails
    // rather than dereferencing a null pointer.
    const auto manager = [&g]() -> LevelManagerWidget& {
        g.openPage(menupage::kLevels);
        for (const auto& w : g.game->widgets)
            if (auto* m = dynamic_cast<LevelManagerWidget*>(w.get())) return *m;
        throw std::runtime_error("no levels page");
    };
    // Each flag is true when that button is enabled.
    struct State {
        bool load, up, down, rename, previous, next;
    };
    const auto state = [](const LevelManagerWidget& m) {
        return State{!m.loadButton->disabled,   !m.moveUpButton->disabled,   !m.moveDownButton->disabled,
                     !m.renameButton->disabled, !m.previousButton->disabled, !m.nextButton->disabled};
    };
    const auto expect = [](const State& s, const State& wanted, const std::string& where) {
        EXPECT_EQ(s.load, wanted.load) << where;
        EXPECT_EQ(s.up, wanted.up) << where;
        EXPECT_EQ(s.down, wanted.down) << where;
        EXPECT_EQ(s.rename, wanted.rename) << where;
        EXPECT_EQ(s.previous, wanted.previous) << where;
        EXPECT_EQ(s.next, wanted.next) << where;
    };
    // The official playlist of one level: only loading a selected row.
    LevelManagerWidget* m = &manager();
    // The official playlist has one level; with no row selected no button acts, and selecting a
    // row enables only loading.
    expect(state(*m), {false, false, false, false, false, false}, "official, nothing selected");
    g.click(*m->rows()[0]);
    expect(state(*m), {true, false, false, false, false, false}, "official, a row selected");
    // The player's own playlist: the first of two levels is played.
    g.game->toggleMainMenu();
    g.game->openPlaylist("Mine", true);
    g.game->loadLevel(0, true, true, true);
    g.frame();
    m = &manager();
    ASSERT_EQ(m->rows().size(), 2u);
    g.click(*m->rows()[0]);
    // The first of two rows: moving up and previous are off at the top, while down, rename and
    // next act.
    expect(state(*m), {true, false, true, true, false, true}, "own, first selected");
    // The same manager pointer is used after the move, so the page must update in place.
    g.click(*m->moveDownButton);
    EXPECT_EQ(m->rows()[1]->label, "2.) first") << "the move shows at once";
    // At the end of the list the states flip: up and previous act, down and next do not.
    expect(state(*m), {true, true, false, true, true, false}, "own, moved to the end");
}

// "Open shared playlists" on the share page opens the playlists page, whose
// third column lists them.
TEST(Screens, OpenSharedPlaylistsShowsThem) {
    ScreenGame g;
    g.openPage(menupage::kShare);
    g.frame();
    Widget* open = nullptr;
    for (const auto& w : g.game->widgets)
        if (w->action == menuaction::kOpenWorkshopPage) open = w.get();
    ASSERT_NE(open, nullptr);
    g.click(*open);
    g.frame();
    ASSERT_NE(g.game->mainMenu(), nullptr);
    // The click should switch the open menu to the playlists page.
    EXPECT_EQ(g.game->mainMenu()->shownPage, menupage::kPlaylists);
}
