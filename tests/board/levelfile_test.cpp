/*
 * Tests for reading and writing level files and for the text-file helpers beneath them. FileBoard
 * points the fixture's host at a temporary playlist folder, so raw .clvl text can be written,
 * loaded, saved and read back there. reload loads a name into a fresh Level on the same host and
 * calls start(), which the link and current checks need. record builds the opening lines of one
 * segment record, so cases can be assembled from plain strings. Refusals are checked through the
 * returned error's line and message, and saves through the exact bytes left on disk.
 */
#include "TestKinds.h"
#include "base/TextFile.h"
#include "board/Cable.h"
#include "board/PowerNode.h"

#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace wirl;
using namespace wirl::test;

namespace {

// Each FileBoard owns its own TempDir, so cases built inside a loop never read each other's files.
struct FileBoard : Board {
    TempDir dir;
    FileBoard() { host.playlistFolder = dir.path; }
    // Binary mode writes the bytes exactly as given, so CR, BOM and non-ASCII cases reach the
    // reader unchanged.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path / (name + ".clvl"), std::ios::binary) << text;
    }
    // The lines from readLines are joined with "\n" after each one, so a file read back always
    // ends in a newline: "8 1\n" comes back as "8 1\n".
    std::string read(const std::string& name) {
        auto lines = readLines(dir.path / (name + ".clvl"));
        std::string out;
        for (auto& l : *lines) out += l + "\n";
        return out;
    }
    // A fresh level in the same folder.
    std::unique_ptr<Level> reload(const std::string& name) {
        // The new level shares the host, and so the folder, of the level that saved the file; load
        // must succeed before start() resolves links and delivers currents.
        auto l = std::make_unique<Level>();
        l->attach(&host);
        EXPECT_FALSE(l->load(name).has_value());
        l->start();
        return l;
    }
};

// Every segment record opens with a "101" line followed by "102 <code>"; record(6, "") gives
// "101\n102 6\n".
std::string record(std::uint32_t code, const std::string& body) {
    return "101\n102 " + std::to_string(code) + "\n" + body;
}

} // namespace

TEST(LevelFile, RoundTripKeepsOrderIdsLinksAndDirections) {
    FileBoard b;
    b.level->fileName = "round";
    b.level->levelId = 4242;
    b.level->timeLimit = 12.5f;
    Segment* battery = make(*b.level, 6, -300, 0);
    auto* cable = static_cast<Cable*>(make(*b.level, 1, -150, 0));
    auto* corner = static_cast<Cable*>(make(*b.level, 32, 0, 0));
    // A second cable kind is stored, so the round trip must keep kind-specific data as well as
    // positions.
    corner->setCableType(1);
    AndGate* gate = makeAnd(*b.level, 200, 0);
    Inverter* loose = makeInverter(*b.level, 1234567, -20);
    // Without this evaluation the loose inverter's output current could differ from the one the
    // reloaded board computes at start().
    loose->nodes[1]->setCurrent(0); // evaluate it once, as a loaded board will
    connect(*battery->nodes[0], *cable->endA);
    connect(*cable->endB, *corner->endA);
    connect(*corner->endB, *gate->nodes[1]);
    // Set after linking, so a non-zero rotation must survive the save.
    gate->rotation = 3;
    ASSERT_TRUE(b.level->save());

    auto loaded = b.reload("round");
    ASSERT_EQ(loaded->segments.size(), b.level->segments.size() + 1); // plus the fade overlay
    EXPECT_EQ(loaded->levelId, 4242);
    EXPECT_EQ(loaded->timeLimit, 12.5f);
    // The factories take fresh ids after the stored counter, so new nodes
    // never collide with the stored ones.
    EXPECT_GE(loaded->nextNodeId, b.level->nextNodeId);
    // Only the original count is compared, so the extra overlay in the loaded level is skipped;
    // matching by index needs the file to keep segment order.
    for (std::size_t i = 0; i < b.level->segments.size(); ++i) {
        Segment* a = b.level->segments[i];
        Segment* c = loaded->segments[i];
        EXPECT_EQ(a->typeCode, c->typeCode) << i;
        EXPECT_EQ(a->position, c->position) << i;
        EXPECT_EQ(a->rotation, c->rotation) << i;
        EXPECT_EQ(a->width, c->width) << i;
        ASSERT_EQ(a->nodes.size(), c->nodes.size()) << i;
        for (std::size_t k = 0; k < a->nodes.size(); ++k) {
            EXPECT_EQ(a->nodes[k]->id, c->nodes[k]->id);
            EXPECT_EQ(a->nodes[k]->direction, c->nodes[k]->direction);
            EXPECT_EQ(a->nodes[k]->linked, c->nodes[k]->linked);
            EXPECT_EQ(a->nodes[k]->current, c->nodes[k]->current);
            // Peers are compared by id, because the two levels hold different node objects.
            if (a->nodes[k]->peer) {
                ASSERT_NE(c->nodes[k]->peer, nullptr);
                EXPECT_EQ(a->nodes[k]->peer->id, c->nodes[k]->peer->id);
            }
        }
    }
    // segments[4] is the loose inverter placed at x 1234567.
    EXPECT_EQ(loaded->segments[4]->position.x, 1234567.f) << "large coordinates survive";
    // segments[3] is the gate, and its nodes[1] is joined through both cables to the battery, so a
    // current of 1 there shows start() ran propagation.
    EXPECT_EQ(loaded->segments[3]->nodes[1]->current, 1u) << "current delivered at start";
}

TEST(LevelFile, RecordParsingCases) {
    FileBoard b;
    b.write(
        "cases",
        "# a comment\n\n4 50\n8 77\n" + record(900, "105 12.5\n106 -7\n107 2\n") +
            "\n# between records\n\n101\n103 500\n" + record(7, "105 1\n") + record(36, "") +
            record(1,
                   "103 300\n104 50\n105 0\n109\n110 60\n999 ignored\n111 1\n112 0\n113 -1\n115 1\n114\n"));
    Level& l = *b.level;
    ASSERT_FALSE(l.load("cases").has_value());
    // The code 900 record and the code 1 record each give a segment; the records for codes 7 and
    // 36 add none.
    ASSERT_EQ(l.segments.size(), 2u);
    EXPECT_EQ(l.segments[0]->position, sf::Vector2f(12, -7));
    EXPECT_EQ(l.segments[0]->rotation, 2);
    // "8 77" sets the level id; the "4 50" line before it sets no segment field.
    EXPECT_EQ(l.levelId, 77);
    Segment* cable = l.segments[1];
    EXPECT_EQ(cable->width, 300);
    EXPECT_EQ(cable->height, 18) << "104 leaves the size of a flat cable";
    // The node block's "111 1" gives its local index, so the id 60 and direction 1 land on
    // nodes[1] even though "110 60" comes first.
    EXPECT_EQ(cable->nodes[1]->id, 60u);
    EXPECT_EQ(cable->nodes[1]->direction, 1u);
    EXPECT_EQ(l.fileName, "cases");
}

// Links are found by node id while the level starts, whether the ids are
// dense or far apart.
TEST(LevelFile, LinksResolveWhateverTheNodeIds) {
    // The second layout puts the cable's input node id at three million, far above the others.
    struct Case {
        std::uint32_t battery, cableIn, cableOut;
    };
    for (const Case c : {Case{0, 1, 2}, Case{5, 3000000, 7}}) {
        FileBoard b;
        // A negative peer writes "112 0" with the peer itself, so the node is stored as free.
        auto node = [](std::uint32_t id, int dir, int index, long long peer) {
            return "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(dir) + "\n111 " +
                   std::to_string(index) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " +
                   std::to_string(peer) + "\n114\n";
        };
        // The battery's node names cableIn as peer and the cable's first node names the battery
        // back; the cable's second node is free and marked direction 1.
        b.write("ids", "8 1\n" + record(6, "105 0\n106 0\n116\n117\n\n") + node(c.battery, 1, 0, c.cableIn) +
                           record(1, "103 100\n104 18\n105 200\n106 0\n116\ncabletype 0\n117\n\n") +
                           node(c.cableIn, 0, 0, c.battery) + node(c.cableOut, 1, 1, -1));
        auto level = b.reload("ids");
        ASSERT_GE(level->segments.size(), 2u);
        IONode* out = level->segments[0]->nodes[0];
        IONode* in = level->segments[1]->nodes[0];
        EXPECT_EQ(out->peer, in) << c.cableIn;
        EXPECT_EQ(in->peer, out) << c.cableIn;
        // The free end of the cable gets the battery's current only if start() joined both ends
        // and propagated through the cable.
        EXPECT_EQ(level->segments[1]->nodes[1]->current, 1u) << "the battery's current runs through";
    }
}

TEST(LevelFile, MalformedNumbersRefuseTheFileNamingTheLine) {
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"4 abc\n", 1},
        {"8 5\nx 1\n", 2},
        {"101\n102 nine\n", 2},
        {"101\n102 900\n105 1\n109\n110 1\n111 q\n114\n", 6},
        {"101\n102 6\n116\nhascap x\n117\n", 4},
        {"101\n102 6\n116\nhascap 1\npcap soon\n117\n", 5},
        {"20 fast\n", 1},
    };
    for (const Case& c : cases) {
        FileBoard b;
        b.write("bad", c.text);
        // A value in the returned optional means the file was refused.
        auto err = b.level->load("bad");
        ASSERT_TRUE(err.has_value()) << c.text;
        EXPECT_EQ(err->line, c.line) << c.text;
        EXPECT_NE(err->message().find("bad.clvl"), std::string::npos);
    }
}

TEST(LevelFile, NodeIdCounterFromTheFileNeverHandsOutATakenIdNorSizesMemory) {
    // The counter line says 0 but the nodes carry 100 and 101: a node made
    // later in build mode must not get 100 (its links would go astray after
    // the next save). A counter near four billion must not size anything.
    for (const char* counter : {"4 0\n", "4 3000000000\n"}) {
        FileBoard b;
        // One cable record holds nodes 100 and 101, both free, so only the counter line differs
        // between the two passes.
        b.write("ids", std::string(counter) +
                           record(1, "105 0\n106 0\n109\n110 100\n111 0\n112 0\n113 -1\n115 2\n114\n"
                                     "109\n110 101\n111 1\n112 0\n113 -1\n115 2\n114\n"));
        auto l = b.reload("ids");
        ASSERT_FALSE(l->segments.empty());
        EXPECT_GT(l->nextNodeId, 101u) << counter;
        // The new cable takes its node ids from the level's counter, so both must lie past the
        // highest stored id.
        Segment* fresh = make(*l, 1, 500, 0);
        for (IONode* n : fresh->nodes) EXPECT_GT(n->id, 101u) << counter;
    }
}

TEST(LevelFile, LinksHoldBothWaysOrNotAtAll) {
    // Nodes 0-3 on four cables: 0 names 1 (which says it is free), 2 names
    // itself, 3 names 1 as well (already taken). After the start every link
    // is mutual, and removing the segments left unlinked leaves nothing
    // pointing at freed nodes.
    auto cable = [](int id, int peer) {
        // Each cable sits at x id*300 with one node at local index 0; it is marked linked only
        // when peer is 0 or more.
        return record(1, "105 " + std::to_string(id * 300) + "\n106 0\n109\n110 " + std::to_string(id) +
                             "\n111 0\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
                             "\n115 2\n114\n");
    };
    FileBoard b;
    // A fifth cable repeats id 0 and names node 1 too: node 1 stays
    // joined to the first node 0 only.
    b.write("links", "4 10\n" + cable(0, 1) + cable(1, -1) + cable(2, 2) + cable(3, 1) + cable(0, 1));
    auto l = b.reload("links");
    IONode* n[4];
    // findNode(0) must return the first cable's node, since the fifth cable's node with the same
    // id is asserted unlinked below.
    for (int i = 0; i < 4; ++i) n[i] = l->findNode(static_cast<std::uint32_t>(i));
    ASSERT_TRUE(n[0] && n[1] && n[2] && n[3]);
    EXPECT_TRUE(n[0]->linked && n[1]->linked);
    EXPECT_EQ(n[0]->peer, n[1]);
    EXPECT_EQ(n[1]->peer, n[0]);
    EXPECT_FALSE(n[2]->linked) << "a node joined to itself";
    EXPECT_FALSE(n[3]->linked) << "its peer is joined to another node";
    // The fifth cable stays at index 4, so reload kept it even though its node could not be
    // joined.
    Segment* fifth = l->segments[4];
    EXPECT_FALSE(fifth->nodes[0]->linked) << "a second node with the same id";
    // Current into the first node reaches its peer and stops.
    n[0]->direction = n[1]->direction = kOutput;
    n[0]->setCurrent(1);
    EXPECT_EQ(n[1]->current, 1u);
    // Removing the unlinked cables must leave node 0 with a valid peer, so the serialized text can
    // still be built.
    l->removeUnlinked();
    const std::string saved = l->serializeLevel();
    // A saved node block writes its direction line straight after its id, as in the byte-for-byte
    // file below.
    EXPECT_NE(saved.find("110 0\n115"), std::string::npos);
    EXPECT_EQ(saved.find("110 3\n"), std::string::npos) << "the unlinked cables are gone";
}

// A level file that is not there is refused as a malformed one is, named
// with the reason, and not opened as an empty board.
TEST(LevelFile, AMissingFileIsRefusedByName) {
    FileBoard b;
    const auto err = b.level->load("nothing");
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->line, 0);
    // The message quotes the full path and the system's reason for the failed open.
    EXPECT_EQ(err->message(), "Level file \"" + (b.dir.path / "nothing.clvl").string() +
                                  "\" cannot be opened: No such file or directory");
}

// An official host refuses all three writers, and mode 4 refuses save as well; the file keeps its
// single line through all four attempts.
TEST(LevelFile, OfficialPlaylistAndLevelEndAreNeverWritten) {
    FileBoard b;
    b.write("keep", "8 1\n");
    b.level->fileName = "keep";
    b.host.official = true;
    EXPECT_FALSE(b.level->save());
    EXPECT_FALSE(b.level->saveCamera()) << "the shipped levels keep their camera too";
    EXPECT_FALSE(b.level->saveChallengeLimits());
    b.host.official = false;
    b.host.currentMode = 4;
    EXPECT_FALSE(b.level->save());
    EXPECT_EQ(b.read("keep"), "8 1\n");
}

TEST(LevelFile, CameraAndChallengeLinesAreReplacedInPlace) {
    FileBoard b;
    // The file mixes a comment, camera and challenge keys and a line that is not a number, all of
    // which must keep their place.
    b.write("cam", "# keep me\n0 5\n8 3\n18 1\n19 2\nunparsed line\n");
    b.level->fileName = "cam";
    b.host.camera.setCenter(-40.7f, 99);
    b.host.zoom = -2;
    ASSERT_TRUE(b.level->saveCamera());
    // "0 5" becomes "0 -40", the fraction of -40.7 cut off; no line is added for the y of 99, and
    // the zoom, which had no line, is appended as "2 -2" after a blank line.
    EXPECT_EQ(b.read("cam"), "# keep me\n0 -40\n8 3\n18 1\n19 2\nunparsed line\n\n2 -2\n");
    b.level->attemptLimit = 4;
    b.level->clickLimit = 9;
    b.level->timeLimit = 30;
    ASSERT_TRUE(b.level->saveChallengeLimits());
    EXPECT_EQ(b.read("cam"), "# keep me\n0 -40\n8 3\n18 4\n19 9\nunparsed line\n\n2 -2\n");
}

TEST(LevelFile, CameraLinesInsideRecordsAreLeftAlone) {
    // Kind blocks may hold lines keyed 0, 1, 2 or 18-20 of their own.
    FileBoard b;
    const std::string text = "0 5\n18 1\n101\n102 900\n116\n0 7\n1 8\n2 9\n18 3\n117\n";
    b.write("blocks", text);
    b.level->fileName = "blocks";
    b.host.camera.setCenter(40, 50);
    ASSERT_TRUE(b.level->saveCamera());
    ASSERT_TRUE(b.level->saveChallengeLimits());
    // Only the lines before the first record change; the 0, 1, 2 and 18 lines between 116 and 117
    // keep 7, 8, 9 and 3, and zoom 0 is appended.
    EXPECT_EQ(b.read("blocks"), "0 40\n18 2\n101\n102 900\n116\n0 7\n1 8\n2 9\n18 3\n117\n\n2 0\n");
}

TEST(LevelFile, SavedCameraIsAppliedOnLoad) {
    FileBoard b;
    // Keys 0 and 1 give the camera centre and key 2 the zoom, applied to the host while loading.
    b.write("view", "0 300\n1 -200\n2 4\n");
    ASSERT_FALSE(b.level->load("view").has_value());
    EXPECT_EQ(b.host.camera.getCenter(), sf::Vector2f(300, -200));
    EXPECT_EQ(b.host.zoom, 4);
}

TEST(LevelFile, BatteryCapacityIsReadAsWholeSeconds) {
    FileBoard b;
    // "pcap 12.5" loads as 12: the fraction is cut off, as for positions.
    b.write("cap", record(6, "116\nhascap 1\npcap 12.5\n117\n"));
    ASSERT_FALSE(b.level->load("cap").has_value());
    auto* p = static_cast<PowerNode*>(b.level->segments.at(0));
    EXPECT_TRUE(p->hasCap);
    EXPECT_EQ(p->capacity, 12.f);
}

// Exactly one file in the folder after saving means nothing but the level file is left behind.
TEST(LevelFile, WritesAtomicallyAndLeavesNoTemporaryFiles) {
    FileBoard b;
    b.level->fileName = "atomic";
    make(*b.level, 6);
    ASSERT_TRUE(b.level->save());
    int files = 0;
    // The comma expression counts each entry; (void)e keeps the unused loop variable quiet.
    for (auto& e : std::filesystem::directory_iterator(b.dir.path)) ++files, (void)e;
    EXPECT_EQ(files, 1);
}

// parseInteger takes the leading number after spaces and cuts its fraction, so "12.5" gives 12 and
// "  -7x" gives -7; text before the digits, or no text, gives nothing.
TEST(TextFile, NumberParsingAndFormatting) {
    EXPECT_EQ(parseInteger("12.5"), 12);
    EXPECT_EQ(parseInteger("  -7x"), -7);
    EXPECT_FALSE(parseInteger("x7").has_value());
    EXPECT_FALSE(parseInteger("").has_value());
    // Eleven digits do not fit in 32 bits, so parseInt32 gives nothing.
    EXPECT_FALSE(parseInt32("99999999999").has_value());
    EXPECT_EQ(parseDecimal("2.5e1"), 25.0);
    EXPECT_FALSE(parseDecimal("nan").has_value());
    EXPECT_EQ(formatNumber(1234567), "1234567");
    EXPECT_EQ(formatNumber(-0.5), "-0.5");
    // formatNumber writes whole values without a fraction or exponent, and -0.5 with its fraction.
    EXPECT_EQ(formatNumber(50), "50");
}

TEST(TextFile, Windows1252LinesAreDecoded) {
    TempDir dir;
    // The first line is not valid UTF-8 and ends in CRLF; the last is valid UTF-8 and must come
    // back unchanged.
    std::ofstream(dir.path / "t.txt", std::ios::binary) << "Gr\xfc\xdf"
                                                           "e\r\nplain\n\xc3\xa4\n";
    auto lines = readLines(dir.path / "t.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"Grüße", "plain", "ä"}));
}

// Positions are read by their value: an exponent is part of the number and a
// fraction is cut off, as with whole numbers.
TEST(LevelFile, NumbersAreReadByTheirValue) {
    struct Case {
        const char* lines;
        sf::Vector2f at;
    } cases[] = {
        {"105 2e+07\n106 -1.5E3\n", {20000000.f, -1500.f}},
        {"105 12.5\n106 -0.5\n", {12.f, 0.f}},
        {"105 1234567\n106 -1000000000\n", {1234567.f, -1000000000.f}},
        {"105 +7\n106 .5e1\n", {7.f, 5.f}},
    };
    for (const Case& c : cases) {
        FileBoard b;
        b.write("pos", record(kTestInverter, c.lines));
        const auto error = b.level->load("pos");
        // The streamed text is only built when the assertion fails, that is when error holds a
        // value.
        ASSERT_FALSE(error.has_value()) << c.lines << error->message();
        ASSERT_EQ(b.level->segments.size(), 1u) << c.lines;
        EXPECT_EQ(b.level->segments[0]->position, c.at) << c.lines;
    }
    FileBoard b;
    // The exponent form works inside a kind block and on a top-level line: "pcap 2e1" gives 20 and
    // "20 2.5e1" gives a time limit of 25.
    b.write("kind", record(6, "116\nhascap 1\npcap 2e1\n117\n") + "20 2.5e1\n");
    ASSERT_FALSE(b.level->load("kind").has_value());
    EXPECT_EQ(static_cast<PowerNode*>(b.level->segments.at(0))->capacity, 20.f);
    EXPECT_EQ(b.level->timeLimit, 25.f);
}

// Values a field cannot hold, and type codes that name nothing, refuse the
// file with its name and line instead of loading as some other value.
TEST(LevelFile, ValuesOutOfRangeAndUnknownTypesRefuseTheFileNamingTheLine) {
    // 1 << 20 is 1048576 characters, far more than any error message may quote.
    const std::string huge(1 << 20, '7');
    struct Case {
        std::string text;
        int line;
        const char* reason;
    } cases[] = {
        {record(kTestInverter, "105 99999999999999\n"), 3, "out of range"},
        {record(kTestInverter, "106 -1000000001\n"), 3, "out of range"},
        {record(kTestInverter, "105 1e400\n"), 3, "out of range"},
        {record(kTestInverter, "104 3e9\n"), 3, "out of range"},
        {record(kTestInverter, "107 2147483648\n"), 3, "out of range"},
        {"101\n102 -1\n105 5\n", 2, "out of range"},
        {"101\n102 4294967296\n", 2, "out of range"},
        {"101\n102 999\n105 5\n", 2, "no segment type 999"},
        {"4 -1\n", 1, "out of range"},
        {"8 3000000000\n", 1, "out of range"},
        {"20 1e39\n", 1, "out of range"},
        {record(kTestInverter, "109\n110 -5\n114\n"), 4, "out of range"},
        {record(kTestInverter, "109\n110 1\n113 -2\n114\n"), 5, "out of range"},
        {record(kTestInverter, "109\n110 1\n113 4294967296\n114\n"), 5, "out of range"},
        {record(kTestInverter, "109\n110 1\n113 999999999999\n114\n"), 5, "out of range"},
        {record(6, "116\nhascap 1\npcap 1e300\n117\n"), 5, "out of range"},
        {record(6, "116\npcap 3000000000\n117\n"), 4, "out of range"},
        // A cable stretched from the edge would lie beyond it.
        {record(1, "105 1000000000\n103 100000000\n"), 4, "out of range"},
        // A huge value is quoted in part.
        {record(kTestInverter, "105 x" + huge + "\n"), 3, "is not a number"},
        {record(kTestInverter, "105 " + huge + "\n"), 3, "out of range"},
        {record(6, "116\npcap " + huge + "\n117\n"), 4, "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        FileBoard b;
        b.write("bad", c.text);
        auto err = b.level->load("bad");
        ASSERT_TRUE(err.has_value());
        EXPECT_EQ(err->line, c.line);
        EXPECT_NE(err->message().find("bad.clvl"), std::string::npos);
        EXPECT_NE(err->reason.find(c.reason), std::string::npos) << err->reason;
        // Even with a megabyte value the message stays short, because only the start of a value is
        // quoted.
        EXPECT_LT(err->message().size(), 400u) << "a value is quoted in part";
    }
}

// What our own writer puts in a file still loads, and saves to the same bytes:
// unlinked peers as -1, large positions, codes that name no kind (passed over
// with their lines).
TEST(LevelFile, FilesWeWriteLoadAndSaveByteForByte) {
    // The header keys are in an order of their own, and node 1 stores peer 4294967295 with linked
    // 1; both must come out exactly as written.
    const std::string text = "9 same\n8 5\n4 3\n6 1300\n3 1\n7 0\n10 2\n18 2\n20 50\n19 30\n"
                             "101\n102 900\n103 200\n104 200\n105 -1234567\n106 16777216\n107 3\n108 1\n\n"
                             "109\n110 0\n115 0\n111 0\n112 0\n113 -1\n114\n\n"
                             "109\n110 1\n115 1\n111 1\n112 1\n113 4294967295\n114\n\n\n";
    FileBoard b;
    // The two trailing records carry codes 7 and 29, which the expected text leaves out, so the
    // loader drops them with their lines.
    b.write("same", text + "101\n102 7\n105 3\n101\n102 29\n");
    ASSERT_FALSE(b.level->load("same").has_value());
    // Every byte stays, the id counters too: reading the file hands out no
    // ids of its own.
    EXPECT_EQ(b.level->serializeLevel(), text);
}

// In "a\r\n\rb\nc" CRLF is one break and the lone CR another, giving an empty second line, and the
// last line is kept without a terminator.
TEST(TextFile, LinesEndAtLfCrLfOrALoneCrAndAByteOrderMarkIsSkipped) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CRLF", "a\r\nb\r\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed, no end", "a\r\n\rb\nc", {"a", "", "b", "c"}},
        {"BOM",
         "\xEF\xBB\xBF"
         "8 1\r9 x",
         {"8 1", "9 x"}},
        {"BOM alone", "\xEF\xBB\xBF", {}},
        {"two BOMs",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         {"a"}},
        {"BOM later is kept",
         "a\n\xEF\xBB\xBF"
         "b\n",
         {"a", "\xEF\xBB\xBF"
               "b"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::ofstream(dir.path / "t.txt", std::ios::binary | std::ios::trunc) << c.bytes;
        const auto lines = readLines(dir.path / "t.txt");
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, c.lines);
    }
}

TEST(TextFile, OnlyRegularFilesAreReadAndTheReasonIsGiven) {
    TempDir dir;
    // A folder, a named pipe, a missing name and a symlink to a regular file cover each branch;
    // only the symlink is read.
    std::filesystem::create_directory(dir.path / "folder.clvl");
    ASSERT_EQ(::mkfifo((dir.path / "pipe.txt").c_str(), 0600), 0);
    std::ofstream(dir.path / "file.txt") << "x\n";
    std::filesystem::create_symlink(dir.path / "file.txt", dir.path / "link.txt");
    struct Case {
        const char* name;
        bool read, missing;
        const char* reason;
    } cases[] = {
        {"folder.clvl", false, false, "is a folder, not a file"},
        {"pipe.txt", false, false, "is not a regular file"},
        {"nothing.txt", false, true, "cannot be opened"},
        {"link.txt", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadError why;
        const auto text = readWholeFile(dir.path / c.name, &why);
        EXPECT_EQ(text.has_value(), c.read);
        const auto lines = readLines(dir.path / c.name);
        EXPECT_EQ(lines.has_value(), c.read);
        if (c.read) continue;
        // missing is set only when the name does not exist, not for a folder or a pipe.
        EXPECT_EQ(why.missing, c.missing);
        EXPECT_NE(why.message.find(c.name), std::string::npos) << why.message;
        EXPECT_NE(why.message.find(c.reason), std::string::npos) << why.message;
    }
    // The level loader says so and keeps what it had.
    FileBoard b;
    std::filesystem::create_directory(b.dir.path / "dir.clvl");
    const auto error = b.level->load("dir");
    ASSERT_TRUE(error.has_value());
    // The message quotes the file name and says it is a folder.
    EXPECT_NE(error->message().find("dir.clvl\" is a folder"), std::string::npos) << error->message();
}

TEST(TextFile, WholeNumbersByValueAndQuotesCutToEightyBytes) {
    long long v = 0;
    // Exponents are read by value and fractions cut toward zero: " -12.9x" gives -12, as
    // parseInteger does.
    EXPECT_EQ(parseWholeNumber("2e+07", -1000000000, 1000000000, v), NumberStatus::Ok);
    EXPECT_EQ(v, 20000000);
    EXPECT_EQ(parseWholeNumber(" -12.9x", -100, 100, v), NumberStatus::Ok);
    EXPECT_EQ(v, -12);
    // LLONG_MIN is accepted exactly, while one past LLONG_MAX and 1e19 are out of range rather
    // than wrapped.
    EXPECT_EQ(parseWholeNumber("-9223372036854775808", LLONG_MIN, LLONG_MAX, v), NumberStatus::Ok);
    EXPECT_EQ(v, LLONG_MIN);
    EXPECT_EQ(parseWholeNumber("9223372036854775808", LLONG_MIN, LLONG_MAX, v), NumberStatus::OutOfRange);
    EXPECT_EQ(parseWholeNumber("1e19", LLONG_MIN, LLONG_MAX, v), NumberStatus::OutOfRange);
    // 101 lies outside the bounds 0 to 100, while "inf", "x1" and "" are not numbers at all.
    EXPECT_EQ(parseWholeNumber("101", 0, 100, v), NumberStatus::OutOfRange);
    EXPECT_EQ(parseWholeNumber("inf", 0, 100, v), NumberStatus::NotANumber);
    EXPECT_EQ(parseWholeNumber("x1", 0, 100, v), NumberStatus::NotANumber);
    EXPECT_EQ(parseWholeNumber("", 0, 100, v), NumberStatus::NotANumber);

    EXPECT_EQ(quoteValue("short"), "\"short\"");
    const std::string longValue = std::string(79, 'a') + "\xC3\xA4" + std::string(1000, 'b');
    const std::string q = quoteValue(longValue);
    // The two-byte character after 79 bytes would pass 80, so the cut falls before it; 1081 is 79
    // + 2 + 1000 bytes.
    EXPECT_EQ(q, "\"" + std::string(79, 'a') + "...\" (1081 bytes)") << "cut before a whole character";
    EXPECT_TRUE(isValidUtf8(q));
}
