/*
 * Tests SoundBank against the real assets under WIRL_ASSETS_ROOT and against an empty folder. It
 * checks loading, the shuffled song order, volume scaling, the first track and its tip, and the
 * release of finished effects. The last test runs SoundProbe as its own process with OpenAL's wave
 * driver writing to a file, and checks that the effect and then the track leave audible samples.
 */
#include "res/SoundBank.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <thread>

using namespace wirl;
namespace fs = std::filesystem;

namespace {

fs::path tempDir() {
    // A random suffix keeps runs from sharing a folder. Tests that stop early leave it behind.
    std::mt19937_64 rng{std::random_device{}()};
    fs::path p = fs::temp_directory_path() / ("wirl_sound_" + std::to_string(rng()));
    fs::create_directories(p);
    return p;
}

// Loudest sample of 16-bit PCM between two byte offsets of a WAV's data.
int loudest(const std::string& data, std::size_t from, std::size_t to) {
    // Samples are read as signed little-endian 16-bit values, left and right channels alike.
    // Example: bytes 0x18 0xFC give 0xFC18 = -1000, so the peak is 1000. The loop stops at to or
    // at the end of the data, dropping a trailing odd byte.
    int peak = 0;
    for (std::size_t i = from; i + 1 < to && i + 1 < data.size(); i += 2) {
        const auto s = static_cast<std::int16_t>(static_cast<unsigned char>(data[i]) |
                                                 (static_cast<unsigned char>(data[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

} // namespace

TEST(SoundBank, LoadsEveryEffectAndTrack) {
    SoundBank bank(WIRL_ASSETS_ROOT);
    for (const auto& e : bank.effects) EXPECT_TRUE(e.loaded);
    // The bank should hold 3 spark sounds, 1 explosion sound and 11 songs. Each song is opened by
    // sf::Music to check that it decodes.
    ASSERT_EQ(bank.sparkSounds.size(), 3u);
    for (const auto& e : bank.sparkSounds) EXPECT_TRUE(e.loaded);
    ASSERT_EQ(bank.explosionSounds.size(), 1u);
    EXPECT_TRUE(bank.explosionSounds[0].loaded);
    ASSERT_EQ(bank.songs.size(), 11u);
    for (const auto& s : bank.songs) {
        sf::Music m;
        EXPECT_TRUE(m.openFromFile((bank.audioFolder / "Songs" / s).string())) << s;
    }
}

TEST(SoundBank, MusicOrderAndFailures) {
    const fs::path empty = tempDir();
    SoundBank bank(empty);
    std::vector<std::string> tips;
    bank.showTip = [&](const std::string& t) { tips.push_back(t); };
    // Eleven next-song requests visit every track once before reshuffling.
    std::set<int> seen;
    // The position is read before each request. Eleven distinct entries mean playOrder visits
    // every track once, and playPosition returns to 0 after the eleventh request.
    for (int i = 0; i < 11; ++i) {
        seen.insert(bank.playOrder[static_cast<std::size_t>(bank.playPosition)]);
        bank.playSong(-1);
    }
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(bank.playPosition, 0);
    // Missing song files give no tip.
    EXPECT_TRUE(tips.empty()) << "missing files show nothing";
    // A missing effect is silent and leaves nothing playing.
    bank.play(Sound::Win);
    bank.play(Sound::Spark);
    EXPECT_TRUE(bank.playing.empty());
    fs::remove_all(empty);
}

TEST(SoundBank, FirstTrackAndVolumes) {
    SoundBank bank(WIRL_ASSETS_ROOT);
    std::vector<std::string> tips;
    bank.showTip = [&](const std::string& t) { tips.push_back(t); };
    // The expected volumes equal the first argument times the second or third argument, times 100:
    // 0.5 × 0.4 × 100 = 20 for music and 0.5 × 1 × 100 = 50 for effects.
    bank.applyVolumes(0.5f, 0.4f, 1.f);
    EXPECT_FLOAT_EQ(bank.musicVolume, 20.f);
    EXPECT_FLOAT_EQ(bank.effectsVolume, 50.f);
    // The first update starts track 9 looping and shows its file name without the extension as a
    // tip.
    bank.update();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], bank.songs[9].substr(0, bank.songs[9].find_last_of('.')));
    EXPECT_TRUE(bank.music.getLoop());
    // Each play adds its own instance, even of the same effect. Once stopped, all five are dropped
    // by the next update.
    for (int i = 0; i < 5; ++i) bank.play(Sound::ResponsiveClick);
    EXPECT_EQ(bank.playing.size(), 5u);
    for (auto& s : bank.playing) s->stop();
    bank.update();
    EXPECT_TRUE(bank.playing.empty()) << "finished effects are released";
}

// With OpenAL's wave driver as the device, what the bank plays lands in a
// file: an effect and then a track must leave non-silent samples there.
TEST(SoundBank, PlaysRealSamples) {
    const fs::path dir = tempDir();
    const fs::path wav = dir / "out.wav";
    const fs::path conf = dir / "alsoft.conf";
    // The config makes OpenAL write 44100 Hz stereo 16-bit samples into out.wav instead of a
    // device.
    std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\nsample-type=int16\n"
                           "[wave]\nfile="
                        << wav.string() << "\n";
    // A process of its own, so OpenAL starts with this configuration.
    const std::string command = "env -u ALSOFT_DRIVERS ALSOFT_CONF='" + conf.string() + "' '" +
                                WIRL_SOUND_PROBE + "' '" + WIRL_ASSETS_ROOT + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(wav, std::ios::binary);
    ASSERT_TRUE(in) << "the wave driver wrote no file";
    const std::string data((std::istreambuf_iterator<char>(in)), {});
    // One second is 44100 × 2 channels × 2 bytes = 176400 bytes, and 44 bytes skip the WAV header.
    // The first half second holds the effect; the second second holds the track, which the probe
    // starts after 0.7 s.
    const std::size_t perSecond = 44100 * 2 * 2;
    ASSERT_GT(data.size(), 44 + perSecond * 2);
    EXPECT_GT(loudest(data, 44, 44 + perSecond / 2), 500) << "the effect";
    EXPECT_GT(loudest(data, 44 + perSecond, 44 + perSecond * 2), 500) << "the track";
    fs::remove_all(dir);
}
