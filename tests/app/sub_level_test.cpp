/*
 * Exercises the sub-level gate (segment type 31) and the data gates (type 30) that carry values
 * into and out of its inner level, first on bare Levels attached to a HeadlessHost, then through a
 * full GameInstance. Level text is built from helpers: node writes one IONode record and
 * parentLevel a battery wired to a three-input gate at the origin. The Game fixture opens that
 * parent from a custom playlist, so tests can click the gate, edit or play the inner level, and
 * press Escape to return. The last tests check that the official playlist and play mode leave the
 * files in the playlist folder as they were.
 */
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "base/TextIds.h"
#include "board/HeadlessHost.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"
#include "gates/OnOffSegment.h"
#include "gates/SubLevelDataGate.h"
#include "gates/SubLevelGate.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>
#include <map>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// Record fields by tag: 110 id, 115 direction, 111 index on the segment, 112 whether linked, 113
// the peer node's id; a negative peer writes "112 0" and "113 -1", as for the unlinked nodes 101
// and 102 below.
std::string node(int id, int direction, int index, int peer) {
    return "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(direction) + "\n111 " +
           std::to_string(index) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
           "\n114\n";
}

// A battery feeding the first input of a sub-level gate at the origin.
std::string parentLevel(int id) {
    // Kind lines "0 3" and "1 0" give the gate three inputs and no outputs, and with no "2" line
    // it has no inner level yet; the battery's node 0 names the gate's node 100 as peer and node
    // 100 names 0, so the link is written from both ends.
    return "8 " + std::to_string(id) + "\n4 200\n101\n102 6\n105 -500\n106 0\n" + node(0, 1, 0, 100) +
           "101\n102 31\n105 0\n106 0\n116\n0 3\n1 0\n117\n" + node(100, 0, 0, 0) + node(101, 0, 1, -1) +
           node(102, 0, 2, -1);
}

// Node currents in node order, e.g. {0, 2, 0} for a fresh gate.
std::vector<std::uint32_t> currents(const Segment& s) {
    std::vector<std::uint32_t> out;
    for (const IONode* n : s.nodes) out.push_back(n->current);
    return out;
}

// First segment of dynamic type T in the level's segment order, or nullptr when there is none.
template <typename T> T* find(Level& level) {
    for (Segment* s : level.segments)
        if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
}

// A game with a custom playlist "Mine" whose one level holds a sub-level gate.
struct Game {
    // One official level, so the game has something to start with apart from the custom playlist.
    Assets assets{{{"one", levelWithId(1)}}};
    fs::path playlist = assets.customPlaylist("Mine");
    std::unique_ptr<GameInstance> game;
    // extraFile, when given, is written as a level file holding only "8 999", so that name is
    // already taken in the playlist folder.
    explicit Game(const std::string& extraFile = "") {
        writeFile(playlist / "Mine.playlist", "parent\n");
        writeFile(playlist / "parent.clvl", parentLevel(50));
        if (!extraFile.empty()) writeFile(playlist / (extraFile + ".clvl"), "8 999\n");
        game = std::make_unique<GameInstance>(assets.root, false);
        game->openPlaylist("Mine");
        // Loads the parent by its id 50, as written by parentLevel(50).
        game->loadLevel(50, true, true, false);
        game->setMode(1); // past the intro
    }
    // A click is a pointer event with 0 followed by one with 1 at the same point.
    void click(float x, float y) {
        game->onPointer(x, y, 0);
        game->onPointer(x, y, 1);
    }
    void escape() { game->onKey(sf::Keyboard::Escape, true); }
};

} // namespace

TEST(SubLevelGate, FreshGateHasThreeInputsAndARedSecondNode) {
    HeadlessHost host;
    Level level;
    level.attach(&host);
    // Type code 31 makes the sub-level gate; a plain Level with a HeadlessHost is enough to build
    // one.
    auto* gate = dynamic_cast<SubLevelGate*>(SegmentFactory::instance().create(31, level));
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->nodes.size(), 3u);
    EXPECT_EQ(gate->outputCount, 0);
    EXPECT_EQ(currents(*gate), (std::vector<std::uint32_t>{0, 2, 0}));
    for (std::uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(gate->nodes[k]->direction, kInput);
        EXPECT_EQ(gate->nodes[k]->localIndex, k);
        // Inputs sit in a column 20 units apart at x -90: k = 0, 1, 2 gives y offsets -190, -170
        // and -150.
        EXPECT_EQ(gate->nodes[k]->offset, sf::Vector2f(-90.f, -190.f + 20.f * static_cast<float>(k)));
    }
    EXPECT_EQ(gate->iconId, 39u);
    const Level::SubLevelData values = gate->currentValues();
    EXPECT_EQ(values.inputs, (std::vector<std::uint32_t>{0, 2, 0}));
    EXPECT_TRUE(values.outputs.empty());
    EXPECT_EQ(values.serial, static_cast<std::int32_t>(gate->serial));
    // HeadlessHost cannot switch levels, so onClick returns 1 and nothing opens.
    EXPECT_EQ(gate->onClick(0, 0), 1) << "a host that cannot switch levels keeps the click";
}

TEST(SubLevelGate, BothKindsSurviveSaveAndLoad) {
    const fs::path folder = uniqueTempFolder("wirl_sub_");
    HeadlessHost host;
    host.playlistFolder = folder;
    {
        Level level;
        level.attach(&host);
        level.fileName = "inner";
        auto* gate = dynamic_cast<SubLevelGate*>(SegmentFactory::instance().create(31, level));
        // Kind lines: "0" input count, "1" output count, "2" the inner level id; 4000000000 is
        // above the int32 range and must come back unchanged as an unsigned value.
        loadKindLines(*gate, "0 2\n1 2\n2 4000000000\n");
        auto* entry = dynamic_cast<SubLevelDataGate*>(SegmentFactory::instance().create(30, level));
        entry->reloadTextures();
        auto* exit = dynamic_cast<SubLevelDataGate*>(SegmentFactory::instance().create(30, level));
        // The first type-30 gate is the entry (role 0); a second one placed beside it becomes the
        // exit.
        EXPECT_EQ(exit->role, 1u) << "a data gate beside an entry is the exit";
        // SubLevelData is {inputs, outputs, serial}; the two outputs here give the exit the two
        // nodes checked after the reload.
        exit->applyParentValues({{1}, {3, 3}, 5}, true);
        writeFile(folder / "inner.clvl", level.serializeLevel());
    }
    Level back;
    back.attach(&host);
    // load returns an error on failure and nothing on success.
    ASSERT_FALSE(back.load("inner").has_value());
    auto* gate = find<SubLevelGate>(back);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->inputCount, 2);
    EXPECT_EQ(gate->outputCount, 2);
    EXPECT_EQ(gate->subLevelId, 4000000000u);
    // Two inputs then two outputs: nodes 0 and 1 are inputs, nodes 2 and 3 outputs, so nodes[3] is
    // an output with local index 3.
    ASSERT_EQ(gate->nodes.size(), 4u);
    EXPECT_EQ(gate->nodes[3]->direction, kOutput);
    EXPECT_EQ(gate->nodes[3]->localIndex, 3u);
    ASSERT_NE(back.entryGate, nullptr);
    ASSERT_NE(back.exitGate, nullptr);
    auto* exit = dynamic_cast<SubLevelDataGate*>(back.exitGate);
    EXPECT_EQ(exit->role, 1u);
    EXPECT_EQ(exit->nodeCount, 2);
    EXPECT_EQ(exit->nodes[1]->direction, kInput);
    EXPECT_EQ(dynamic_cast<SubLevelDataGate*>(back.entryGate)->role, 0u);

    Level broken;
    broken.attach(&host);
    // "many" is not a number for the "1" line, so the load must report an error rather than guess
    // a count.
    writeFile(folder / "broken.clvl", "101\n102 30\n116\n1 many\n117\n");
    EXPECT_TRUE(broken.load("broken").has_value());
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST(SubLevelGate, EntryGateCarriesTheValuesHandedIn) {
    HeadlessHost host;
    Level level;
    level.attach(&host);
    auto* entry = dynamic_cast<SubLevelDataGate*>(SegmentFactory::instance().create(30, level));
    // Two inputs handed in make two output nodes carrying 1 and 3, with serial 4.
    entry->applyParentValues({{1, 3}, {}, 4}, true);
    entry->reloadTextures();
    EXPECT_EQ(currents(*entry), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(entry->nodes[0]->direction, kOutput);
    // Later hand-overs keep the node count: of the three values {2, 2, 2}, only the first two land
    // on nodes.
    level.setSubLevelData({{2, 2, 2}, {}, 4});
    EXPECT_EQ(currents(*entry), (std::vector<std::uint32_t>{2, 2})) << "later hand-overs keep the nodes";
    EXPECT_EQ(entry->parentSerial, 4);
}

TEST(SubLevels, ClickingTheGateOpensItsInnerLevelAndEscapeComesBack) {
    // "SubLevel_parent_1" is occupied by a stub file, so the new inner level has to take the next
    // free name.
    Game g("SubLevel_parent_1");
    Level* parent = g.game->level.get();
    g.game->toggleBuildMode(true, true); // a box's level is made in build mode
    g.click(0, 0);
    Level* inner = g.game->level.get();
    ASSERT_NE(inner, parent);
    EXPECT_EQ(inner->getName(), "SubLevel_parent_1_2") << "the name already taken is left alone";
    EXPECT_EQ(readFile(g.playlist / "SubLevel_parent_1.clvl"), "8 999\n");
    EXPECT_EQ(inner->subLevel, 1);
    EXPECT_EQ(g.game->mode(), 1u) << "no intro";
    ASSERT_NE(inner->entryGate, nullptr);
    // Entry currents {1, 2, 0}: the battery drives input 0 with 1, input 1 carries the red 2 of a
    // fresh gate, and input 2 is unlinked.
    EXPECT_EQ(currents(*inner->entryGate), (std::vector<std::uint32_t>{1, 2, 0}));
    EXPECT_EQ(g.game->catalogue.size(), 2u);
    EXPECT_EQ(g.game->runTracker->lastLevel, 50) << "a start resumes at the level the sub-level came from";
    EXPECT_NE(readFile(g.assets.documents() / "runs" / "0.rcrun").find("\n28 50\n"), std::string::npos);
    const std::string parentFile = readFile(g.playlist / "parent.clvl");
    // The gate's "2" line now holds the inner level id written as unsigned, directly before the
    // 117 that closes the kind block.
    EXPECT_NE(parentFile.find("2 " + std::to_string(static_cast<std::uint32_t>(inner->levelId)) + "\n117"),
              std::string::npos)
        << "the parent is saved with its gate's inner level";

    const std::int32_t innerId = inner->levelId;
    g.escape();
    EXPECT_EQ(g.game->level.get(), parent) << "the parent comes back as it was left";
    EXPECT_FALSE(g.game->inSubLevel());

    // Storing the camera leaves the gate's own "0", "1" and "2" lines alone.
    g.game->camera.view.setCenter(640, 480);
    // Y stores the camera centre as its own "0 640" and "1 480" lines, which must not overwrite
    // the gate's kind block.
    g.game->onKey(sf::Keyboard::Y, true);
    const std::string withCamera = readFile(g.playlist / "parent.clvl");
    EXPECT_NE(withCamera.find("116\n0 3\n1 0\n2 "), std::string::npos) << withCamera;
    EXPECT_NE(withCamera.find("\n0 640\n1 480\n"), std::string::npos);

    g.click(0, 0);
    EXPECT_EQ(g.game->level->levelId, innerId) << "the second click opens the same inner level";
    EXPECT_EQ(g.game->catalogue.size(), 2u);

    // A restart in the sub-level hands the values over again.
    g.game->restartLevel();
    ASSERT_NE(g.game->level->entryGate, nullptr);
    EXPECT_EQ(currents(*g.game->level->entryGate), (std::vector<std::uint32_t>{1, 2, 0}));
    g.game->setMode(1); // past the intro
    g.escape();
    EXPECT_EQ(g.game->level.get(), parent);
}

TEST(SubLevels, ExitGateResultsBecomeTheGateOutputs) {
    Game g;
    Level* parent = g.game->level.get();
    auto* gate = find<SubLevelGate>(*parent);
    g.game->toggleBuildMode(true, true);
    g.click(0, 0);
    Level& inner = *g.game->level;
    inner.unsavedChanges = true; // the exit gate below is an edit
    auto* exit = dynamic_cast<SubLevelDataGate*>(SegmentFactory::instance().create(30, inner));
    exit->reloadTextures();
    Segment* battery = SegmentFactory::instance().create(6, inner);
    // The battery and the exit's middle node are linked from both ends, as level files store
    // links; the exit then reads {0, 1, 0}.
    battery->nodes[0]->link(*exit->nodes[1]);
    exit->nodes[1]->link(*battery->nodes[0]);
    EXPECT_EQ(exit->nodeCurrents(), (std::vector<std::uint32_t>{0, 1, 0}));

    g.escape();
    ASSERT_TRUE(g.game->saveQuestionOpen()) << "the sub-level's edits are asked about";
    g.game->answerSaveQuestion(SaveAnswer::Save);
    // A zero-length tick runs the pending return to the parent after the save answer, before the
    // parent is checked.
    g.game->tick(0.f);
    ASSERT_EQ(g.game->level.get(), parent);
    EXPECT_EQ(gate->outputCount, 3) << "in build mode the gate grows an output per result";
    EXPECT_EQ(gate->currentValues().outputs, (std::vector<std::uint32_t>{0, 1, 0}));
    EXPECT_TRUE(parent->unsavedChanges);
    EXPECT_NE(readFile(g.playlist / (g.game->catalogue[1].name + ".clvl")).find("102 30\n"),
              std::string::npos)
        << "the inner level is saved on the way back, as the player answered";
}

TEST(SubLevels, TheOfficialPlaylistGetsNoNewLevels) {
    Assets assets({{"parent", parentLevel(50)}});
    LogCapture log;
    GameInstance game(assets.root, false);
    game.loadStartLevel();
    game.setMode(1);
    Level* before = game.level.get();
    // Only the pointer event with 1 is sent, at the gate's position.
    game.onPointer(0, 0, 1);
    EXPECT_EQ(game.level.get(), before);
    // The official playlist still lists only "parent"; no inner level was added to it.
    EXPECT_EQ(readFile(assets.folder / "Wirl - Official.playlist"), "parent\n");
    EXPECT_TRUE(log.has(game.text(textid::kCannotCreateLevel)));
}

// Play never writes a level, in the player's own playlist as in a downloaded
// shared one: a box without its level, clicked in play, makes no file and
// leaves the playlist alone (the player is told); entering a box's level
// after a switch was flipped, and coming back, writes neither level.
TEST(SubLevels, PlayNeverWritesALevel) {
    // Each pass builds a fresh Assets, so the own and shared playlists never see each other's
    // files.
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared playlist" : "own playlist");
        Assets assets({{"one", levelWithId(1)}});
        const fs::path folder =
            shared ? assets.documents() / "workshop" / "Shared_7" : assets.customPlaylist("Mine");
        const std::string name = shared ? "Shared" : "Mine";
        const std::string aSwitch = "101\n102 20\n105 0\n106 600\n";
        writeFile(folder / (name + ".playlist"), "parent\n");
        writeFile(folder / "parent.clvl", parentLevel(50) + aSwitch);
        // Snapshot of the playlist folder, file name to contents, compared before and after to
        // show nothing was written.
        auto files = [&] {
            std::map<std::string, std::string> out;
            for (const auto& e : fs::directory_iterator(folder))
                out[e.path().filename()] = readFile(e.path());
            return out;
        };
        GameInstance game(assets.root, false);
        ASSERT_TRUE(game.openPlaylist(name, true, true, folder));
        ASSERT_TRUE(game.loadLevel(0, true, true, true));
        game.setMode(1);
        const auto before = files();
        // The gate is clicked while it has no "2" line and no inner level file exists.
        game.onPointer(0.f, 0.f, 0);
        game.onPointer(0.f, 0.f, 1);
        EXPECT_FALSE(game.inSubLevel());
        EXPECT_EQ(game.messages.shown(game), game.text(textid::kSubLevelMissing));
        EXPECT_EQ(files(), before) << "no SubLevel_ file, the playlist as it was";
        EXPECT_EQ(game.catalogue.size(), 1u);
        game.tick(0.f);

        // With its level made (in build mode, earlier), the box opens in play.
        writeFile(folder / (name + ".playlist"), "parent\ninner\n");
        writeFile(folder / "inner.clvl", levelWithId(60));
        std::string parent = parentLevel(50) + aSwitch;
        const std::string noLevel = "116\n0 3\n1 0\n117";
        // Adds the "2 60" line to the gate's kind block, so it points at the level written to
        // inner.clvl.
        parent.replace(parent.find(noLevel), noLevel.size(), "116\n0 3\n1 0\n2 60\n117");
        writeFile(folder / "parent.clvl", parent);
        ASSERT_TRUE(game.openPlaylist(name, true, true, folder));
        ASSERT_TRUE(game.loadLevel(0, true, true, true));
        game.setMode(1);
        const auto ready = files();
        auto* sw = find<OnOffSegment>(*game.level);
        ASSERT_NE(sw, nullptr);
        // The switch state is read first, so the test holds whichever way the switch starts.
        const bool was = sw->active;
        game.onPointer(sw->position.x, sw->position.y, 0);
        game.onPointer(sw->position.x, sw->position.y, 1);
        EXPECT_NE(sw->active, was) << "the switch was flipped";
        game.onKey(sf::Keyboard::Z, true); // the run and the settings, not the level
        // Clicking the gate now enters inner level 60; the Escape below returns to the parent.
        game.onPointer(0.f, 0.f, 0);
        game.onPointer(0.f, 0.f, 1);
        ASSERT_TRUE(game.inSubLevel());
        game.setMode(1);
        game.onKey(sf::Keyboard::Escape, true);
        EXPECT_FALSE(game.inSubLevel());
        EXPECT_EQ(files(), ready) << "neither level was written";
    }
}
