// Fuzzes the playlist reader: any playlist file gives a catalogue whose
// names never reach outside the playlist's folder, the duplicate check
// finishes, and the written playlist reads back to the same names.
#include "FuzzSupport.h"
#include "app/Catalogue.h"
#include "app/UserFolders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace wirl;
namespace fs = std::filesystem;

namespace {

// A playlist folder with a few levels (two share an id) and, beside it, a
// level the playlist must never read through a "../" name.
fs::path playlistFolder() {
    static const fs::path folder = [] {
        const fs::path base = fs::temp_directory_path() / ("wirl_fuzz_playlist_" + std::to_string(getpid()));
        const fs::path p = base / "P";
        fs::create_directories(p);
        std::ofstream(p / "a.clvl") << "8 1\n";
        std::ofstream(p / "b.clvl") << "8 1\n";
        std::ofstream(p / "c.clvl") << "999\n8 2\n";
        std::ofstream(p / "d.clvl") << "8 2147483647\n";
        std::ofstream(base / "outside.clvl") << "8 666\n";
        return p;
    }();
    return folder;
}

// The names that can name a level file; a line that cannot (control
// characters, separators) only has to keep its place (written out, a name
// ending in two carriage returns loses one more when read).
std::vector<std::string> names(const std::vector<CatalogueEntry>& entries) {
    std::vector<std::string> out;
    for (const CatalogueEntry& e : entries) out.push_back(userdata::isPlainFileName(e.name) ? e.name : "");
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    const fs::path folder = playlistFolder();
    const std::string_view text = fuzz::asText(data, size);
    std::ofstream(folder / "P.playlist", std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    const auto entries = readCatalogue(folder, "P");
    if (!entries) fuzz::fail("an existing playlist file is not read");
    for (const CatalogueEntry& e : *entries)
        if (e.levelId == 666) fuzz::fail("a playlist line reached a level outside its folder");
    warnDuplicateIds(*entries);

    const std::string written = formatPlaylist(*entries);
    std::ofstream(folder / "Q.playlist", std::ios::binary | std::ios::trunc) << written;
    const auto back = readCatalogue(folder, "Q");
    if (!back) fuzz::fail("a written playlist cannot be read");
    const auto want = names(*entries), got = names(*back);
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < want.size(); ++i) same = want[i].empty() || want[i] == got[i];
    if (!same) {
        std::string why = "a written playlist reads back with other names (" + std::to_string(want.size()) +
                          " entries, " + std::to_string(got.size()) + " read back)";
        for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
            if (!want[i].empty() && want[i] != got[i]) {
                why += "; first at " + std::to_string(i) + ": \"" + want[i] + "\" became \"" + got[i] + "\"";
                break;
            }
        fuzz::fail(why);
    }
    (void)scanPlaylistFolder(folder.parent_path(), true, 1);
    return 0;
}
