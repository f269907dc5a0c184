/*
 * Exports a custom playlist to a ZIP in the documents folder, imports it back under a free name,
 * and checks that faulty archives are refused without touching any folder. Test archives are built
 * in memory with libarchive's ZIP writer, whose callback appends to a string; where the writer
 * refuses what a crafted archive may hold, the bytes are patched afterwards. Snapshots map each
 * relative path to its bytes or a kind marker, so comparing before and after shows any written
 * file, folder or link. The last test drives the same path through GameInstance, which opens an
 * imported playlist over later ticks.
 */
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/PlaylistArchive.h"
#include "app/UserFolders.h"
#include "base/TextFile.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace wirl;
using namespace wirl::apptest;

namespace {

// One entry of an archive made for a test.
struct Item {
    std::string path;
    std::string content;
    // Defaults to a regular file; AE_IFDIR and AE_IFLNK make folders and symbolic links instead.
    unsigned type = AE_IFREG;
    std::string link;  // a symbolic link's target
    // Zero means no patch; any other value is written into the central directory by setCentralMode
    // once the archive is closed.
    unsigned mode = 0; // a different mode in the central directory (device files)
    Item(std::string p, std::string c = {}, unsigned t = AE_IFREG, std::string l = {}, unsigned m = 0)
        : path(std::move(p)), content(std::move(c)), type(t), link(std::move(l)), mode(m) {}
};

// libarchive's write callback: `out` is the client data, the string being filled, and returning n
// reports every byte as taken.
la_ssize_t append(struct archive*, void* out, const void* buffer, size_t n) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(buffer), n);
    return static_cast<la_ssize_t>(n);
}

// Patches the mode a ZIP's central directory gives an entry: the writer
// refuses device files, a hostile archive need not.
void setCentralMode(std::string& zip, const std::string& name, unsigned mode) {
    // Visits each central-directory header by its "PK\x01\x02" signature; searching on from at + 4
    // skips the signature just matched.
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
         at = zip.find("PK\x01\x02", at + 4)) {
        // Reads a little-endian 16-bit field at offset o of the header; bytes 0x0B, 0x00 give 11.
        auto u16 = [&](std::size_t o) {
            return static_cast<unsigned>(static_cast<unsigned char>(zip[at + o])) |
                   static_cast<unsigned>(static_cast<unsigned char>(zip[at + o + 1])) << 8;
        };
        // Offset 28 holds the name's length and the name starts at offset 46; headers of other
        // entries are left as they are.
        if (zip.compare(at + 46, u16(28), name) != 0) continue;
        // The high byte of "version made by" names the host system; 3 makes readers take the upper
        // half of the external attributes as a Unix mode.
        zip[at + 5] = 3; // made on Unix
        // Bytes 40 and 41 are that upper half; 0020644 (character device, 0644) is 0x21A4, so 0xA4
        // goes to 40 and 0x21 to 41.
        zip[at + 40] = static_cast<char>(mode & 0xFF);
        zip[at + 41] = static_cast<char>((mode >> 8) & 0xFF);
    }
}

std::string makeZip(const std::vector<Item>& items) {
    std::string out;
    struct archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // Stops the writer from padding its last block, so the string ends exactly where the archive
    // does.
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(a, &out, nullptr, append, nullptr);
    for (const Item& item : items) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, item.path.c_str());
        archive_entry_set_filetype(e, item.type);
        // Folders get 0755, every other entry 0644.
        archive_entry_set_perm(e, item.type == AE_IFDIR ? 0755 : 0644);
        if (item.type == AE_IFLNK) archive_entry_set_symlink(e, item.link.c_str());
        // Only regular files carry a size; folders and links have no data.
        if (item.type == AE_IFREG) archive_entry_set_size(e, static_cast<la_int64_t>(item.content.size()));
        // EXPECT rather than ASSERT, as gtest's ASSERT macros only work in functions returning
        // void.
        EXPECT_EQ(archive_write_header(a, e), ARCHIVE_OK) << archive_error_string(a);
        if (!item.content.empty()) archive_write_data(a, item.content.data(), item.content.size());
        archive_entry_free(e);
    }
    // Closing writes the central directory, so the mode patches below must come after it.
    archive_write_close(a);
    archive_write_free(a);
    for (const Item& item : items)
        if (item.mode) setCentralMode(out, item.path, item.mode);
    return out;
}

// Everything under a folder: each path with its bytes (or its kind).
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> seen;
    std::error_code ec;
    // Errors end the walk instead of throwing; a missing root yields an empty map.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // Paths relative to the root let snapshots of differently named folders be compared.
        const std::string rel = it->path().lexically_relative(root).string();
        // Tested first because is_directory and readFile follow links; a link is recorded as a
        // link, never as its target.
        if (it->is_symlink())
            seen[rel] = "<link>";
        else if (it->is_directory())
            seen[rel] = "<folder>";
        else
            seen[rel] = readFile(it->path());
    }
    return seen;
}

// A custom playlist with two levels and a solution for one of them.
void makePlaylist(const Assets& assets, const std::string& name) {
    const fs::path dir = assets.customPlaylist(name);
    writeFile(dir / (name + ".playlist"), "first\nsecond level\n");
    writeFile(dir / "first.clvl", levelWithId(31));
    // A space in the name and a CR LF comment at the end make a round trip that changed names or
    // line ends fail the byte comparison.
    writeFile(dir / "second level.clvl", levelWithId(32) + "# the end\r\n");
    writeFile(dir / "first.solution", "# wins\nclick 0 0\n");
}

// Shared by the refused cases, so each archive has only the one fault its case names.
const std::string kGoodPlaylist = "a\n";
const std::string kGoodLevel = levelWithId(5);

} // namespace

TEST(PlaylistArchive, ExportThenImportGivesTheSameFiles) {
    Assets assets({{"one", levelWithId(1)}});
    makePlaylist(assets, "Mine");
    const fs::path docs = assets.documents();
    std::string error;
    // Gives the written path, or nothing with the reason in error.
    const auto file = archives::exportPlaylist(assets.customPlaylist("Mine"), "Mine", docs, &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(*file, docs / "Mine.wirl.zip");
    EXPECT_EQ(archives::listArchives(docs), std::vector<std::string>{"Mine.wirl.zip"});
    // The same playlist packs to the same bytes.
    EXPECT_EQ(archives::packPlaylist(assets.customPlaylist("Mine"), "Mine"), readFile(*file));

    // Into the same custom playlists: the name is taken, twice.
    const fs::path base = docs / "playlists";
    // "Mine" already exists in this folder, so the import takes the first free "Mine (n)", from 2
    // upwards.
    const archives::ImportResult second = archives::importArchive(*file, base);
    ASSERT_TRUE(second.ok) << second.message;
    EXPECT_EQ(second.playlistName, "Mine (2)");
    EXPECT_EQ(archives::importArchive(*file, base).playlistName, "Mine (3)");
    const auto original = snapshot(assets.customPlaylist("Mine"));
    auto copy = snapshot(base / "Mine (2)");
    // The playlist file is renamed along with its folder; its content is unchanged.
    EXPECT_EQ(copy.at("Mine (2).playlist"), original.at("Mine.playlist"));
    copy.erase("Mine (2).playlist");
    auto levels = original;
    levels.erase("Mine.playlist");
    EXPECT_EQ(copy, levels) << "levels and solutions byte for byte";

    // Into a fresh home it keeps its name.
    const fs::path fresh = assets.root / "fresh";
    // This folder does not exist yet; the import creates it.
    const archives::ImportResult third = archives::importArchive(*file, fresh);
    ASSERT_TRUE(third.ok) << third.message;
    EXPECT_EQ(snapshot(fresh / "Mine"), original);
}

TEST(PlaylistArchive, FreeNamesStayWithinTheNameCheck) {
    Assets assets({{"one", levelWithId(1)}});
    const fs::path base = assets.root / "base";
    // A 64-character name plus " (2)" must be cut to 60 characters, giving 64 again.
    const std::string longName(64, 'x');
    fs::create_directories(base / longName);
    const std::string free = archives::freeName(base, longName);
    EXPECT_EQ(free, std::string(60, 'x') + " (2)");
    // "ä" is two bytes: the cut never splits it.
    std::string umlauts;
    // 32 two-byte characters are 64 bytes; whatever cut freeName makes must fall between
    // characters.
    for (int i = 0; i < 32; ++i) umlauts += "\xC3\xA4";
    fs::create_directories(base / umlauts);
    EXPECT_TRUE(isValidUtf8(archives::freeName(base, umlauts)));
}

TEST(PlaylistArchive, HostileArchivesAreRefusedAndChangeNothing) {
    std::vector<Item> many{{"Evil/", "", AE_IFDIR}, {"Evil/Evil.playlist", kGoodPlaylist}};
    // With the folder and the playlist this gives 1002 entries, past the limit of 1000.
    for (int i = 0; i < 1000; ++i) many.push_back({"Evil/l" + std::to_string(i) + ".clvl", kGoodLevel});
    // Bytes that pack about tenfold: 65 MiB unpacked, far from a bomb.
    std::string big(65u << 20, '\0');
    std::mt19937 rng(7);
    // Seeded, so the same bytes and the same ZIP on every run; the zeros between the random bytes
    // are what make it pack.
    for (std::size_t i = 0; i < big.size(); i += 8) big[i] = static_cast<char>(rng());
    const struct {
        const char* name;
        std::string zip;
        const char* reason; // part of the message
    } cases[] = {
        {"absolute path", makeZip({{"/Evil/Evil.playlist", kGoodPlaylist}}), "absolute path"},
        {"parent folder", makeZip({{"../Evil/Evil.playlist", kGoodPlaylist}}), "\"..\""},
        {"parent inside", makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/../../x.clvl", kGoodLevel}}),
         "\"..\""},
        {"symbolic link",
         makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/a.clvl", "", AE_IFLNK, "/etc/passwd"}}),
         "symbolic link"},
        {"device file",
         makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/a.clvl", "", AE_IFREG, "", 0020644}}),
         "device"},
        {"hidden file", makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/.a.clvl", kGoodLevel}}),
         "start with a dot"},
        {"long name",
         makeZip(
             {{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/" + std::string(65, 'a') + ".clvl", kGoodLevel}}),
         "longer than 64"},
        {"control character",
         makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/a\tb.clvl", kGoodLevel}}), "control"},
        {"hidden folder", makeZip({{".Evil/.Evil.playlist", kGoodPlaylist}}), "start with a dot"},
        {"sub-folder", makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/sub/a.clvl", kGoodLevel}}),
         "sub-folder"},
        {"two folders", makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Other/a.clvl", kGoodLevel}}),
         "more than one folder"},
        {"loose file", makeZip({{"Evil.playlist", kGoodPlaylist}}), "outside any folder"},
        {"other file", makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/run.sh", "rm -rf ~"}}),
         "no playlist, level or solution"},
        {"no playlist", makeZip({{"Evil/a.clvl", kGoodLevel}}), "no playlist file"},
        {"twice", makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/Evil.playlist", kGoodPlaylist}}),
         "twice"},
        {"too many entries", makeZip(many), "more than 1000 entries"},
        {"bomb",
         makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/a.clvl", std::string(8u << 20, '7')}}),
         "bomb"},
        {"too large", makeZip({{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/a.clvl", big}}), "64 MiB"},
        {"malformed level",
         makeZip(
             {{"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/ok.clvl", kGoodLevel}, {"Evil/a.clvl", "8 x\n"}}),
         "\"a.clvl\" cannot be read"},
        {"not an archive", std::string("PK\x03\x04 but nothing more"), "not imported"},
        {"empty", std::string(), "not imported"},
    };
    // An existing playlist beside the import target, so an import that wrote anything would show
    // up.
    Assets assets({{"one", levelWithId(1)}});
    makePlaylist(assets, "Mine");
    const fs::path base = assets.documents() / "playlists";
    // The whole root, so a write anywhere, not only under base, is caught.
    const auto before = snapshot(assets.root);
    for (const auto& c : cases) {
        // The archive's name is given separately and must appear in every message.
        const archives::ImportResult r = archives::importArchiveBytes(c.zip, "Evil.wirl.zip", base);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.message.find("Evil.wirl.zip"), std::string::npos) << c.name << ": " << r.message;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.name << ": " << r.message;
        EXPECT_EQ(snapshot(assets.root), before) << c.name << " changed a folder";
    }
    // The big one really was within the ratio: the size limit refused it.
    for (const auto& c : cases) {
        if (std::string(c.name) != "too large") continue;
        // The ratio stays below kMaxRatio, so only the size limit can have refused this case.
        EXPECT_LT(static_cast<double>(big.size()) / static_cast<double>(c.zip.size()), archives::kMaxRatio);
    }

    // The same table's good neighbour is taken: the checks are not simply closed.
    const std::string good = makeZip(
        {{"Evil/", "", AE_IFDIR}, {"Evil/Evil.playlist", kGoodPlaylist}, {"Evil/a.clvl", kGoodLevel}});
    // Differs from the refused cases only by its good entries, so a check that refused everything
    // would fail here.
    EXPECT_TRUE(archives::importArchiveBytes(good, "Evil.wirl.zip", base).ok);
}

TEST(PlaylistArchive, TheGameExportsTheOpenPlaylistAndOpensWhatItImports) {
    Assets assets({{"one", levelWithId(1)}});
    makePlaylist(assets, "Mine");
    GameInstance game(assets.root, false);
    ASSERT_TRUE(game.openPlaylist("Mine"));
    // Writes the open playlist to Mine.wirl.zip in the documents folder.
    const auto file = game.exportOpenPlaylist();
    ASSERT_TRUE(file);
    EXPECT_TRUE(fs::is_regular_file(assets.documents() / "Mine.wirl.zip"));

    EXPECT_TRUE(game.importPlaylistArchive(*file));
    // It opens over a few frames, and its first level is played.
    for (int i = 0; i < 200 && game.currentPlaylistName != "Mine (2)"; ++i) game.tick(0.02f);
    EXPECT_EQ(game.currentPlaylistName, "Mine (2)");
    ASSERT_TRUE(game.level);
    EXPECT_EQ(game.level->levelId, 31);
    EXPECT_EQ(game.currentPlaylistFolder, assets.customPlaylist("Mine (2)"));
    // The catalogue lists the imported playlist's levels in playlist order.
    ASSERT_EQ(game.catalogue.size(), 2u);
    EXPECT_EQ(game.catalogue[1].levelId, 32);

    // A refused archive is named in a pop-up with the reason; the open
    // playlist stays.
    writeFile(assets.documents() / "Bad.wirl.zip", makeZip({{"/Bad/Bad.playlist", kGoodPlaylist}}));
    // Collects the log so the pop-up's text can be checked.
    LogCapture log;
    EXPECT_FALSE(game.importPlaylistArchive(assets.documents() / "Bad.wirl.zip"));
    EXPECT_TRUE(
        log.has("Popup (0): The archive \"Bad.wirl.zip\" was not imported: the entry \"/Bad/Bad.playlist\" "
                "has an absolute path"))
        << log.text.str();
    EXPECT_EQ(game.currentPlaylistName, "Mine (2)");
    // A refused archive leaves no folder under its own name.
    EXPECT_FALSE(fs::exists(assets.customPlaylist("Bad")));
}
