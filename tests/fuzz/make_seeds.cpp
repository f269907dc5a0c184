// Writes seed inputs for the fuzz targets into OUT/level, OUT/playlist,
// OUT/run and OUT/settings: a level per kind (with that kind's own lines)
// and one with every kind, small boards with feedback and broken links,
// settings and run files with every key, and playlists with odd lines.
// scripts/fuzz.sh adds the official levels and playlist.
#include "app/RunTracker.h"
#include "app/Settings.h"
#include "base/Log.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "board/SegmentFactory.h"

#include <filesystem>
#include <fstream>
#include <iostream>

using namespace wirl;
namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string node(int id, int direction, int index, int peer) {
    return "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(direction) + "\n111 " +
           std::to_string(index) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
           "\n114\n";
}

void levels(const fs::path& out) {
    HeadlessHost host;
    Level all;
    all.attach(&host);
    float x = 0;
    for (const auto& [code, kind] : SegmentFactory::instance().kinds()) {
        if (!kind.loadable) continue;
        Level one;
        one.attach(&host);
        if (Segment* s = SegmentFactory::instance().createForLoad(code, one)) {
            s->setPosition(100, 100);
            write(out / ("kind_" + std::to_string(code) + ".clvl"), one.serializeLevel());
        }
        if (Segment* s = SegmentFactory::instance().createForLoad(code, all)) s->setPosition(x += 400, 0);
    }
    write(out / "every_kind.clvl", all.serializeLevel());
    // A NOT gate fed by its own output; a node linked to itself and to a
    // node that does not exist; a battery into a bomb.
    write(out / "self_fed_not.clvl",
          "8 1\n4 2\n101\n102 8\n105 0\n106 0\n\n" + node(0, 1, 0, 1) + node(1, 0, 1, 0));
    write(out / "broken_links.clvl", "8 2\n4 3\n101\n102 6\n105 0\n106 0\n\n" + node(0, 1, 0, 0) +
                                         "101\n102 1\n105 300\n106 0\n116\ncabletype 0\n117\n" +
                                         node(1, 2, 0, 99) + node(2, 2, 1, -7));
    write(out / "bomb.clvl", "8 3\n4 2\n101\n102 6\n105 0\n106 0\n\n" + node(0, 1, 0, 1) +
                                 "101\n102 11\n105 300\n106 0\n116\nexptreshold 1\nexplosiontrigger 1\n"
                                 "detonationtime 2.5\n117\n" +
                                 node(1, 0, 0, 0));
}

void settings(const fs::path& out) {
    Settings s;
    write(out / "default.gd", formatSettings(s));
    s.runCounter = 7;
    s.customLevelCounter = -3;
    s.masterVolume = 0.25f;
    s.autoAdvance = false;
    s.downloadedItems = {1, 18446744073709551615ull};
    s.language = 1;
    s.colours[1] = sf::Color(1, 2, 3, 4);
    write(out / "custom.gd", formatSettings(s));
    write(out / "odd.gd", "2 0.5e1\n3 -1\n7 x\n15 1 2\nkey value\n99 9\n\n0 2147483648\n");
}

void runs(const fs::path& out) {
    RunTracker run;
    write(out / "empty.rcrun", run.format());
    run.playlistName = "Wirl - Official";
    run.unlocked = {0, 1, 2};
    run.solved = {1};
    run.clickRewarded = {1};
    run.records.resize(2);
    run.records[0].levelId = 1;
    run.records[0].wins = 2;
    run.records[0].clickChallenge = true;
    run.records[1].levelId = -5;
    run.lives = 0;
    run.coins = 4;
    write(out / "played.rcrun", run.format());
    write(out / "odd.rcrun", "8 2147483647\n10 2147483647\n9 -2147483648\n13 1\n9999\n13 1\n14 4294967295\n"
                             "9999\nx 1\n2 -1\n28 99999\n");
}

void playlists(const fs::path& out) {
    write(out / "plain.playlist", "a\nb\nc\n");
    write(out / "odd.playlist", "a\n\n../outside\n/etc/passwd\na\nb\r\nd\n.\n..\nc\xe4\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: wirl_fuzz_seeds OUT\n";
        return 2;
    }
    std::ostream quiet(nullptr);
    setLogStream(&quiet);
    const fs::path out = argv[1];
    levels(out / "level");
    settings(out / "settings");
    runs(out / "run");
    playlists(out / "playlist");
    return 0;
}
