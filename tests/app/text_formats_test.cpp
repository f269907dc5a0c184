// The four text formats the game reads (level, settings, run, playlist) all
// go through the shared line reader: a byte order mark at the start and any
// of the three line ends read the same, and a folder where the file should
// be is refused with its name while the game goes on.
#include "AppFixture.h"
#include "app/Catalogue.h"
#include "app/GameInstance.h"
#include "app/RunTracker.h"
#include "app/Settings.h"
#include "base/TextFile.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/Segment.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::apptest;

namespace {

struct Format {
    const char* name;
    const char* file; // inside the test's folder
    std::string text; // with "\n" line ends
    // Reads the file the way the game does: a summary of what was read, or
    // "refused: " and the reason the reader gave.
    std::function<std::string(const fs::path& folder)> read;
};

std::vector<Format> formats() {
    return {
        {"level", "Board.clvl", "8 42\n101\n102 6\n105 10\n106 20\n",
         [](const fs::path& folder) -> std::string {
             HeadlessHost host;
             host.playlistFolder = folder;
             Level level;
             level.attach(&host);
             if (auto error = level.load("Board")) return "refused: " + error->message();
             std::string s = "id " + std::to_string(level.levelId) + ", segments";
             for (const Segment* seg : level.segments)
                 s += " " + std::to_string(seg->typeCode) + "@" + std::to_string(seg->position.x) + "," +
                      std::to_string(seg->position.y);
             return s;
         }},
        {"settings", "gi.gd", "0 7\n2 0.5\n8 1\n",
         [](const fs::path& folder) -> std::string {
             ReadError why;
             const auto text = readWholeFile(folder / "gi.gd", &why);
             if (!text) return "refused: " + why.message;
             Settings s;
             const auto skipped = applySettingsLines(s, *text);
             return formatSettings(s) + "run " + std::to_string(s.runCounter) + ", volume " +
                    std::to_string(s.masterVolume) + ", language " + std::to_string(s.language) + ", scale " +
                    std::to_string(s.interfaceScale) + ", skipped " + std::to_string(skipped.size());
         }},
        {"run", "1.rcrun", "8 4\n2 3\n2 5\n13 9\n14 2\n9999\n",
         [](const fs::path& folder) -> std::string {
             LogCapture log;
             RunTracker run;
             run.folderOverride = folder;
             if (!run.load(1)) return "refused: " + log.text.str();
             std::string s = "rank " + std::to_string(run.rank) + ", unlocked";
             for (auto u : run.unlocked) s += " " + std::to_string(u);
             for (const LevelRecord& r : run.records)
                 s += ", record " + std::to_string(r.levelId) + " tried " + std::to_string(r.attempts);
             return s + "; writes back\n" + run.format();
         }},
        {"playlist", "P.playlist", "Alpha\nBeta\n\nGamma\n",
         [](const fs::path& folder) -> std::string {
             LogCapture log;
             const auto entries = readCatalogue(folder, "P");
             if (!entries) return "refused: " + log.text.str();
             std::string s = "entries";
             for (const CatalogueEntry& e : *entries)
                 s += " [" + e.name + " #" + std::to_string(e.levelId) + "]";
             return s;
         }},
    };
}

void PrintTo(const Format& f, std::ostream* os) {
    *os << f.name;
}

std::string withLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

class TextFormats : public testing::TestWithParam<Format> {
protected:
    fs::path folder = uniqueTempFolder("wirl_formats_");
    ~TextFormats() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string readAs(const std::string& bytes) {
        writeFile(folder / GetParam().file, bytes);
        return GetParam().read(folder);
    }
};

const std::string kBom = "\xEF\xBB\xBF";

} // namespace

TEST_P(TextFormats, AByteOrderMarkAndEveryLineEndReadAsPlainText) {
    const Format& f = GetParam();
    const std::string plain = readAs(f.text);
    ASSERT_EQ(plain.rfind("refused", 0), std::string::npos) << plain;
    struct Variant {
        const char* label;
        std::string bytes;
    } variants[] = {
        {"CRLF", withLineEnds(f.text, "\r\n")},
        {"CR only", withLineEnds(f.text, "\r")},
        {"BOM", kBom + f.text},
        {"BOM and CRLF", kBom + withLineEnds(f.text, "\r\n")},
        {"BOM and CR only", kBom + withLineEnds(f.text, "\r")},
    };
    for (const Variant& v : variants) EXPECT_EQ(readAs(v.bytes), plain) << v.label;
}

TEST_P(TextFormats, AFolderInPlaceOfTheFileIsRefusedByName) {
    const Format& f = GetParam();
    fs::create_directories(folder / f.file);
    const std::string result = f.read(folder);
    EXPECT_EQ(result.rfind("refused: ", 0), 0u) << result;
    EXPECT_NE(result.find(std::string(f.file) + "\" is a folder, not a file"), std::string::npos) << result;
}

INSTANTIATE_TEST_SUITE_P(Formats, TextFormats, testing::ValuesIn(formats()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every file the game reads at start or in play made a folder: the game
// starts with its defaults, says what it skipped, and goes on; "Next level"
// onto a level that is a folder refuses that level and keeps the board.
TEST(TextFormats, TheGameGoesOnPastFoldersWhereFilesShouldBe) {
    Assets assets({{"one", levelWithId(1)}});
    fs::create_directories(assets.documents() / "gi" / "gi.gd");
    fs::create_directories(assets.documents() / "runs" / "0.rcrun");
    const fs::path playlist = assets.customPlaylist("Mine");
    writeFile(playlist / "Mine.playlist", "First\nHollow\n");
    writeFile(playlist / "First.clvl", levelWithId(11));
    fs::create_directories(playlist / "Hollow.clvl");
    LogCapture log;
    GameInstance game(assets.root, false);
    EXPECT_TRUE(log.has("gi.gd\" is a folder, not a file")) << log.text.str();
    EXPECT_TRUE(log.has("0.rcrun\" is a folder, not a file")) << log.text.str();
    EXPECT_EQ(game.runTracker->runNumber, 0);

    ASSERT_TRUE(game.openPlaylist("Mine", true));
    ASSERT_NE(game.loadLevel(0, true, true, true), nullptr);
    Level* first = game.level.get();
    EXPECT_EQ(game.loadLevel(1, true, true, true), nullptr);
    EXPECT_NE(game.lastLoadError.find("Hollow.clvl\" is a folder, not a file"), std::string::npos)
        << game.lastLoadError;
    EXPECT_EQ(game.level.get(), first) << "the board that was open stays";
    for (int i = 0; i < 3; ++i) game.tick(0.1f);
}

// One number reader for every format: a value written "1e2" or "2.5e1" is
// the number it says (a hundred, twenty-five) in a settings, run or playlist
// file as in a level, never its first digits, and it is written back in full.
TEST(TextFormats, NumbersReadTheSameInEveryFormat) {
    struct Case {
        const char* format;
        const char* file;
        std::string written; // numbers with exponents and fractions
        std::string plain;   // the same numbers in digits
    };
    const Case cases[] = {
        {"level", "Board.clvl", "8 4.2e1\n101\n102 6\n105 1e1\n106 2e1\n",
         "8 42\n101\n102 6\n105 10\n106 20\n"},
        {"settings", "gi.gd", "0 1e3\n2 5e-1\n8 1e0\n21 1e2\n", "0 1000\n2 0.5\n8 1\n21 100\n"},
        {"run", "1.rcrun", "8 4e0\n2 3e1\n13 9\n14 2.5e1\n9999\n", "8 4\n2 30\n13 9\n14 25\n9999\n"},
        // A playlist lists each level with the id its file gives.
        {"playlist", "Alpha.clvl", "8 1e3\n", "8 1000\n"},
    };
    const std::vector<Format> all = formats();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const auto f = std::find_if(all.begin(), all.end(),
                                    [&](const Format& x) { return x.name == std::string(c.format); });
        ASSERT_NE(f, all.end());
        const fs::path folder = uniqueTempFolder("wirl_numbers_");
        writeFile(folder / f->file, f->text);
        writeFile(folder / c.file, c.written);
        const std::string written = f->read(folder);
        writeFile(folder / c.file, c.plain);
        const std::string plain = f->read(folder);
        EXPECT_EQ(written, plain);
        EXPECT_EQ(plain.find("refused"), std::string::npos) << plain;
        EXPECT_EQ(plain.find("skipped 1"), std::string::npos) << plain;
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}
