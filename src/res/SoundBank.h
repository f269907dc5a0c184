#pragma once
#include "base/Ids.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wirl {

// Every sound effect, the music list and the music stream. Effects are fire
// and forget: each play makes a sound object the bank releases once it has
// stopped. Music plays one looping track at a time in a shuffled order.
class SoundBank {
public:
    struct Entry {
        sf::SoundBuffer buffer;
        float volume = 1.f;
        bool loaded = false;
    };

    bool firstPlay = true;
    std::filesystem::path audioFolder;
    std::vector<std::string> songs;
    std::array<Entry, 9> effects;
    std::vector<Entry> sparkSounds;
    std::vector<Entry> explosionSounds;
    std::vector<int> playOrder;
    int playPosition = 0;
    sf::Music music;
    std::vector<std::unique_ptr<sf::Sound>> playing;
    // 0 to 100.
    float masterVolume = 100.f, effectsVolume = 100.f, musicVolume = 100.f;
    // Shows a text in the information bar (the track's name).
    std::function<void(const std::string&)> showTip;
    // The name of the track playing, empty when none.
    std::string currentSong;

    explicit SoundBank(const std::filesystem::path& assetsRoot);
    // Volumes as factors from 0 to 1.
    void applyVolumes(float master, float musicFactor, float effectsFactor);
    void playEffect(const Entry& entry, float factor = 1.f);
    void play(Sound sound);
    // index -1: the next track of the shuffled order.
    void playSong(int index);
    void update();
    void reshuffle();

private:
    // Tracks that failed to open one after the other; after a whole round
    // the bank stops retrying every frame until a song is asked for again.
    int failedInARow_ = 0;
};

} // namespace wirl
