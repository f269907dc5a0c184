/*
 * Loads the interface effects and the spark and explosion variants from Assets/Audio/UI once, at
 * construction, and streams one track at a time from Assets/Audio/Songs. play maps an effect id to
 * a stored buffer, and playEffect starts a sound that stays in playing until update drops it after
 * it stops. Songs follow playOrder, a shuffled list of song indices that playPosition walks and
 * reshuffle refills. update must be called repeatedly, because it both advances the music and
 * frees finished sounds.
 */
#include "SoundBank.h"

#include "base/Log.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

namespace wirl {

namespace {
// The position in this list is the effect's id in play, and indices 6 and 7 name the same file.
const char* kEffectFiles[9] = {"ResponsiveClick.wav",
                               "UnresponsiveClick.wav",
                               "MazeMovement.wav",
                               "MazeMovementDenied.wav",
                               "SegmentSelectionEntrySwitch.wav",
                               "LevelStartTone.wav",
                               "switch.wav",
                               "switch.wav",
                               "WinSound.wav"};

// exists is given an error_code, so a failed lookup yields false instead of throwing. The && then
// skips loadFromFile, which leaves loaded false.
void loadEntry(SoundBank::Entry& e, const std::filesystem::path& file) {
    std::error_code ec;
    // Skip missing files quietly; a broken one still gets the library's message.
    e.loaded = std::filesystem::exists(file, ec) && e.buffer.loadFromFile(file.string());
}
} // namespace

SoundBank::SoundBank(const std::filesystem::path& assetsRoot) : audioFolder(assetsRoot / "Assets" / "Audio") {
    const std::filesystem::path ui = audioFolder / "UI";
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Two effects share a file: it is read once and its samples copied.
        std::size_t first = 0;
        while (std::string_view(kEffectFiles[first]) != kEffectFiles[i]) ++first;
        if (first < i)
            effects[i] = effects[first];
        else
            loadEntry(effects[i], ui / kEffectFiles[i]);
    }
    // Spark1.wav to Spark3.wav each get an entry even when the file is missing. play may then pick
    // an unloaded entry and stay silent.
    for (int i = 1; i <= 3; ++i) {
        sparkSounds.emplace_back();
        loadEntry(sparkSounds.back(), ui / ("Spark" + std::to_string(i) + ".wav"));
    }
    explosionSounds.emplace_back();
    loadEntry(explosionSounds.back(), ui / "Explosion1.wav");
    // The fixed track list; the one at index 9 plays first.
    songs = {"Copper Morning.ogg",   "Quiet Circuit.ogg",  "Blue Current.ogg",    "Soldering Rain.ogg",
             "Logic Garden.ogg",     "Parallel Lines.ogg", "Low Voltage.ogg",     "Signal Drift.ogg",
             "Night Shift Grid.ogg", "First Spark.ogg",    "Fuse Box Lullaby.ogg"};
    reshuffle();
    firstPlay = true;
}

void SoundBank::applyVolumes(float master, float musicFactor, float effectsFactor) {
    // The factors are scaled to the range 0 to 100. For example, master 0.5 and music 0.8 give
    // masterVolume 50 and musicVolume 40.
    masterVolume = master * 100.f;
    effectsVolume = masterVolume * effectsFactor;
    musicVolume = masterVolume * musicFactor;
    // Only the stream changes now. Effects read effectsVolume when they start, so sounds already
    // playing keep their level.
    music.setVolume(musicVolume);
}

void SoundBank::playEffect(const Entry& entry, float factor) {
    if (!entry.loaded) return; // a missing file is silent
    auto sound = std::make_unique<sf::Sound>(entry.buffer);
    sound->setVolume(factor * effectsVolume);
    sound->play();
    playing.push_back(std::move(sound));
}

void SoundBank::play(Sound sound) {
    const int id = static_cast<int>(sound);
    // Ids 0 to 8 index effects directly. Any other id reaches the spark or explosion branch, or
    // does nothing.
    if (id >= 0 && id < static_cast<int>(effects.size())) {
        playEffect(effects[static_cast<std::size_t>(id)]);
    } else if (sound == Sound::Spark && !sparkSounds.empty()) {
        const Entry& e = sparkSounds[static_cast<std::size_t>(std::rand()) % sparkSounds.size()];
        playEffect(e, e.volume);
    } else if (sound == Sound::Explosion && !explosionSounds.empty()) {
        playEffect(explosionSounds.front(), explosionSounds.front().volume);
    }
}

void SoundBank::reshuffle() {
    playPosition = 0;
    playOrder.clear();
    std::vector<int> pool;
    for (int i = 0; i < static_cast<int>(songs.size()); ++i) pool.push_back(i);
    while (!pool.empty()) {
        // Each round draws one of the remaining indices, so with 11 songs playOrder ends as some
        // order of 0 to 10 with no repeats.
        const std::size_t r = static_cast<std::size_t>(std::rand()) % pool.size();
        playOrder.push_back(pool[r]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(r));
    }
}

void SoundBank::playSong(int index) {
    if (songs.empty()) return;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (index < 0) {
        // A negative index takes the next shuffled song. Once the cursor passes the end, for
        // example after the 11th of 11 songs, a fresh order starts at 0.
        index = playOrder[static_cast<std::size_t>(playPosition)];
        playPosition += 1;
        if (playPosition >= static_cast<int>(playOrder.size())) reshuffle();
    }
    // An index past the list, such as 9 when there are fewer than ten songs, plays nothing and
    // counts no failure.
    if (index >= static_cast<int>(songs.size())) return;
    const std::string& name = songs[static_cast<std::size_t>(index)];
    std::error_code ec;
    const std::filesystem::path file = audioFolder / "Songs" / name;
    if (std::filesystem::exists(file, ec) && music.openFromFile(file.string())) {
        failedInARow_ = 0;
        detailLine("Song: " + name);
        music.play();
        music.setVolume(musicVolume);
        music.setLoop(true);
        // Drops the extension, so First Spark.ogg gives First Spark. A name without a dot stays
        // whole, because find_last_of then returns npos.
        currentSong = name.substr(0, name.find_last_of('.'));
        if (showTip) showTip(currentSong);
    } else {
        ++failedInARow_;
        logLine("Failed to open song: " + name);
    }
}

void SoundBank::update() {
    if (firstPlay) {
        firstPlay = false;
        playSong(9);
    } else if (music.getStatus() == sf::SoundSource::Stopped &&
               failedInARow_ < static_cast<int>(songs.size())) {
        // playSong sets looping, so a track does not end by itself. This call moves on only when
        // the stream reports Stopped.
        playSong(-1);
    }
    // i advances only when nothing is erased, because an erase shifts the next sound into slot i.
    for (std::size_t i = 0; i < playing.size();) {
        if (playing[i]->getStatus() == sf::SoundSource::Stopped)
            playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

} // namespace wirl
