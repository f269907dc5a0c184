#include "SoundSegment.h"

#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <cmath>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 36;
} // namespace

SoundSegment::SoundSegment() {
    typeCode = kTypeCode;
    width = 200;
    height = 200;
    frameId = 112;
    iconId = 0;
    layer = 100;
}

SoundSegment::~SoundSegment() {
    sound.stop();
}

void SoundSegment::synthesize() {
    constexpr double kTwoPi = 6.283185307179586;
    for (int i = 0; i < kSampleRate; ++i) {
        const double v = std::sin(kTwoPi * 440.0 * i / kSampleRate) * amplitude;
        // The tone is as loud as asked: past the 16-bit range the samples wrap.
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(static_cast<std::int32_t>(v));
    }
    // Loading the samples detaches the buffer from the sound and stops it;
    // a tone that was sounding goes on at its new loudness.
    const bool wasPlaying = sound.getStatus() == sf::Sound::Playing;
    buffer.loadFromSamples(samples.data(), samples.size(), 1, kSampleRate);
    if (wasPlaying) {
        sound.setBuffer(buffer);
        sound.setLoop(true);
        sound.play();
    }
}

bool SoundSegment::inputPowered() const {
    return !nodes.empty() && nodes[0]->current != 0;
}

void SoundSegment::createNodes() {
    addNode(0, -static_cast<float>(width) / 2.f + nodeSize / 2.f, 0.f, kInput);
}

void SoundSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    if (node.current != 0) {
        sound.setBuffer(buffer);
        sound.setLoop(true);
        sound.play();
    } else {
        sound.pause();
    }
}

std::int32_t SoundSegment::onClick(float x, float y) {
    (void)x, (void)y;
    amplitude += 5000;
    if (amplitude >= 60001) amplitude = 5000;
    synthesize();
    return ClickResult::Missed;
}

void SoundSegment::reloadTextures() {
    Segment::reloadTextures();
    amplitude = 30000;
    synthesize();
}

namespace {
Segment* makeSoundSegment(Level& level) {
    auto* s = new SoundSegment();
    finishFactory(s, level);
    s->synthesize();
    return s;
}
} // namespace

// Made from build mode only: a level file never recreates it.
WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "SoundSegment", .create = makeSoundSegment,
                   .loadable = false, .palette = {{.entry = 33}});

} // namespace wirl
