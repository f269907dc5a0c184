// A monkey plays every official level through the game instance's input
// handlers, headless: thousands of seeded random clicks, touches, keys of
// the whole key table (build mode included), typed characters and wheel
// turns, with frames between. Nothing may crash (the sanitizer build runs
// this too), and no level file may change unless the monkey saved in a
// custom playlist; what it saved there must still load.
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "base/TextFile.h"
#include "board/Level.h"
#include "board/Segment.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace wirl;
using namespace wirl::apptest;
using K = sf::Keyboard;

namespace {

constexpr int kEventsPerLevel = 5000;

// Every file under a folder with its content.
std::map<fs::path, std::string> snapshot(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path()] = readFile(entry.path());
    return files;
}

// The files that differ between two snapshots.
std::string changes(const std::map<fs::path, std::string>& before,
                    const std::map<fs::path, std::string>& after) {
    std::string out;
    for (const auto& [path, text] : after) {
        auto it = before.find(path);
        if (it == before.end())
            out += " new: " + path.string();
        else if (it->second != text)
            out += " changed: " + path.string();
    }
    for (const auto& entry : before)
        if (!after.count(entry.first)) out += " gone: " + entry.first.string();
    return out;
}

// The keys of the key table, with a few the game ignores (unknown, above
// the table, digits).
const std::vector<int> kKeys{K::A,       K::D,       K::W,       K::S,         K::B, K::R,      K::Q,
                             K::Z,       K::X,       K::I,       K::N,         K::M, K::K,      K::L,
                             K::P,       K::E,       K::G,       K::J,         K::Y, K::Escape, K::Delete,
                             K::Space,   K::Numpad4, K::Numpad6, K::BackSpace, K::T, K::Num1,   K::Unknown,
                             K::Numpad9, K::F5,      K::Pause};
const std::vector<int> kSaveKeys{K::Z, K::Y, K::I};

class Monkey {
public:
    Monkey(GameInstance& game, std::uint64_t seed) : game_(game), rng_(seed) {}

    // Plays `events` random events; true when one of them was a save key.
    bool play(int events) {
        bool saved = false;
        for (int i = 0; i < events; ++i) {
            switch (pick(12)) {
            case 0:
            case 1:
            case 2: {
                const int key = kKeys[pick(kKeys.size())];
                const bool released = pick(2) == 1;
                if (released && std::count(kSaveKeys.begin(), kSaveKeys.end(), key)) saved = true;
                game_.onKey(key, released);
                break;
            }
            case 3:
                game_.onText(static_cast<char>(pick(128)));
                break;
            case 4:
            case 5:
            case 6:
            case 7: {
                const sf::Vector2f p = point();
                static const int actions[] = {0, 1, 1, 0, 1, 5, 6, 7};
                game_.onPointer(p.x, p.y, actions[pick(8)]);
                break;
            }
            case 8: {
                const sf::Vector2f p = point();
                game_.onRightRelease(p.x, p.y, pick(4) == 0 ? 0 : 1);
                break;
            }
            case 9:
                game_.onWheel(static_cast<int>(pick(9)) - 4);
                break;
            default:
                game_.tick(static_cast<float>(pick(100)) / 1000.f);
                break;
            }
        }
        return saved;
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

    // Mostly near a segment of the board, sometimes anywhere.
    sf::Vector2f point() {
        std::uniform_real_distribution<float> near(-150.f, 150.f);
        if (game_.level && !game_.level->segments.empty() && pick(4) != 0) {
            const Segment* s = game_.level->segments[pick(game_.level->segments.size())];
            return s->position + sf::Vector2f(near(rng_), near(rng_));
        }
        std::uniform_real_distribution<float> any(-3000.f, 3000.f);
        return {any(rng_), any(rng_)};
    }

    GameInstance& game_;
    std::mt19937_64 rng_;
};

// The official levels in an assets tree of their own.
struct OfficialAssets {
    Assets assets{std::vector<std::pair<std::string, std::string>>{}};
    fs::path folder = assets.folder;
    std::vector<std::string> names;
    OfficialAssets() {
        const fs::path source = fs::path(WIRL_OFFICIAL_FOLDER);
        fs::copy(source, folder, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        const auto lines = readLines(folder / "Wirl - Official.playlist");
        if (lines)
            for (const std::string& l : *lines)
                if (!l.empty()) names.push_back(l);
    }
};

} // namespace

TEST(Monkey, PlaysEveryOfficialLevelWithoutChangingIt) {
    OfficialAssets official;
    ASSERT_GE(official.names.size(), 30u);
    const auto before = snapshot(official.assets.root / "Assets");
    GameInstance game(official.assets.root, false);
    ASSERT_TRUE(game.openPlaylist("Wirl - Official"));
    for (std::size_t i = 0; i < official.names.size(); ++i) {
        SCOPED_TRACE(official.names[i]);
        // Every level from its start, wherever the last one led.
        ASSERT_TRUE(game.openPlaylist("Wirl - Official"));
        ASSERT_NE(game.loadLevel(static_cast<std::uint32_t>(i), true, true, true), nullptr);
        Monkey(game, 1000 + i).play(kEventsPerLevel);
    }
    EXPECT_EQ(changes(before, snapshot(official.assets.root / "Assets")), "");
}

TEST(Monkey, BuildsInACustomPlaylistAndSavesOnlyWhenAsked) {
    OfficialAssets official;
    const fs::path mine = official.assets.customPlaylist("Monkey");
    fs::create_directories(mine);
    for (const auto& entry : fs::directory_iterator(official.folder)) {
        const fs::path target = entry.path().extension() == ".playlist" ? mine / "Monkey.playlist"
                                                                        : mine / entry.path().filename();
        fs::copy_file(entry.path(), target);
    }
    GameInstance game(official.assets.root, false);
    for (std::size_t i = 0; i < official.names.size(); ++i) {
        SCOPED_TRACE(official.names[i]);
        ASSERT_TRUE(game.openPlaylist("Monkey"));
        const auto before = snapshot(mine);
        ASSERT_NE(game.loadLevel(static_cast<std::uint32_t>(i), true, true, true), nullptr);
        game.toggleBuildMode(true, true);
        const bool saved = Monkey(game, 5000 + i).play(kEventsPerLevel);
        if (!saved) {
            EXPECT_EQ(changes(before, snapshot(mine)), "") << "without a save";
            continue;
        }
        // Whatever the monkey saved loads again.
        for (const auto& [path, text] : snapshot(mine)) {
            if (path.extension() != ".clvl") continue;
            Level level;
            const auto error = level.loadText(text, path.string(), path.stem().string());
            EXPECT_FALSE(error.has_value()) << (error ? error->message() : "");
        }
    }
}
