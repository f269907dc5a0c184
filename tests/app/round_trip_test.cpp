// Every file the game keeps reads and writes byte for byte as it always has:
// each official level saved again gives the bytes recorded in
// official_levels.fnv, and a settings, a run and a playlist file read and
// written again give their own bytes back.
#include "AppFixture.h"
#include "app/Catalogue.h"
#include "app/RunTracker.h"
#include "app/Settings.h"
#include "base/TextFile.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>

using namespace wirl;
using namespace wirl::apptest;

namespace {

const fs::path kOfficial = WIRL_OFFICIAL_FOLDER;
const fs::path kDigests = fs::path(WIRL_TEST_SOURCE_DIR) / "official_levels.fnv";

std::string fnv1a(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// name -> "digest size" as recorded.
std::map<std::string, std::string> recordedDigests() {
    std::map<std::string, std::string> out;
    const auto lines = readLines(kDigests);
    if (!lines) return out;
    for (const std::string& line : *lines) {
        // "<digests> <size> <name>"
        const std::size_t a = line.find(' ');
        const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos) continue;
        out[line.substr(b + 1)] = line.substr(0, b);
    }
    return out;
}

} // namespace

// Load, save as the editor saves (records, then the camera lines), load the
// saved file again and save once more: both saves give the recorded bytes.
// official_levels.fnv holds per level "<first save>/<second save> <size>
// <name>" (64-bit FNV-1a digests of the saved files).
TEST(RoundTrip, EveryOfficialLevelSavesToTheSameBytes) {
    const auto names = readLines(kOfficial / "Wirl - Official.playlist");
    ASSERT_TRUE(names.has_value());
    const auto recorded = recordedDigests();
    std::string seen; // what to record, printed when something differs
    int levels = 0;
    for (const std::string& name : *names) {
        if (name.empty()) continue;
        SCOPED_TRACE(name);
        const fs::path folder = uniqueTempFolder("wirl_roundtrip_");
        fs::copy_file(kOfficial / (name + ".clvl"), folder / (name + ".clvl"));
        HeadlessHost host;
        host.playlistFolder = folder;
        std::string saved[2];
        for (std::string& bytes : saved) {
            Level level;
            level.attach(&host);
            const auto error = level.load(name);
            ASSERT_FALSE(error.has_value()) << error->message();
            ASSERT_TRUE(level.save());
            bytes = readFile(folder / (name + ".clvl"));
        }
        // Reading a level leaves its counters where the file has them: the
        // second save is the first, byte for byte.
        EXPECT_EQ(saved[0], saved[1]);
        const std::string digest =
            fnv1a(saved[0]) + "/" + fnv1a(saved[1]) + " " + std::to_string(saved[0].size());
        seen += digest + " " + name + "\n";
        const auto it = recorded.find(name);
        EXPECT_TRUE(it != recorded.end() && it->second == digest) << "saved as " << digest;
        ++levels;
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    EXPECT_EQ(levels, static_cast<int>(recorded.size()));
    if (HasFailure()) std::printf("Saved levels:\n%s", seen.c_str());
}

// Small files in every form the game writes them: read and written again,
// they keep their bytes.
TEST(RoundTrip, SettingsRunAndPlaylistFilesKeepTheirBytes) {
    const std::string settings = "0 3\n1 12\n2 0.75\n3 0.5\n4 1\n5 1\n6 0\n7 1234567890123\n7 42\n8 1\n"
                                 "9 10\n10 20\n11 30\n12 255\n13 0\n14 128\n15 1\n16 2\n17 3\n"
                                 "20 1\n21 125\n30 1\n";
    Settings s;
    ASSERT_TRUE(applySettingsLines(s, settings).empty());
    EXPECT_EQ(formatSettings(s), settings);

    const fs::path folder = uniqueTempFolder("wirl_roundtrip_");
    const std::string run = "6 4\n7 1\n1 20\n0 15\n5 2\n4 3\n26 Mine\n27 1\n28 -7\n8 2\n9 1\n10 5\n"
                            "3 7\n3 8\n2 0\n2 1\n2 2\n12 7\n11 8\n"
                            "13 7\n14 2\n15 1\n16 0\n17 1\n18 12\n19 9\n20 1\n21 0\n22 1\n23 0\n24 1\n25 1\n"
                            "9999\n"
                            "13 -7\n14 1\n15 0\n16 0\n17 0\n18 9999\n19 9999\n20 0\n21 0\n22 0\n23 0\n24 0\n"
                            "25 0\n9999\n";
    writeFile(folder / "4.rcrun", run);
    RunTracker tracker;
    tracker.folderOverride = folder;
    ASSERT_TRUE(tracker.load(4));
    EXPECT_EQ(tracker.format(), run);

    const std::string playlist = "First Light\nRelay\n\nMy Level\n";
    writeFile(folder / "Mine.playlist", playlist);
    const auto entries = readCatalogue(folder, "Mine");
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(formatPlaylist(*entries), playlist);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
