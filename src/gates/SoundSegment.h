#pragma once
#include "board/Segment.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <cstdint>
#include <vector>

namespace wirl {

// The tone generator (type code 36): a 440 Hz tone that plays while its
// input is powered. Clicking it makes it louder, then starts again quietly.
// Build mode makes it; a level file never brings it back.
class SoundSegment : public Segment {
public:
    static constexpr int kSampleRate = 44100;

    std::int32_t amplitude = 30000;
    std::vector<std::int16_t> samples = std::vector<std::int16_t>(kSampleRate);
    sf::SoundBuffer buffer;
    sf::Sound sound;

    SoundSegment();
    ~SoundSegment() override;

    // One second of the tone at the current amplitude into the buffer.
    void synthesize();
    bool inputPowered() const;

    void createNodes() override;
    void onInputChanged(IONode& node) override;
    std::int32_t onClick(float x, float y) override;
    void reloadTextures() override;
};

} // namespace wirl
