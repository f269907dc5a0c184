// Sound effects and music, synthesised from scratch: a few oscillators,
// envelopes, a state-variable filter and a small reverb. Effects are mono
// WAV; the eleven music tracks are seamless stereo loops in Ogg Vorbis.
#include "Common.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace ag {

namespace {

constexpr float kTwoPi = 2.f * kPi;

// --- building blocks -------------------------------------------------------------------

float midiHz(float note) {
    // Equal temperament from A = 440 Hz at note 69: note 60 gives about 261.6 Hz.
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

// Topology-preserving state-variable filter (one channel).
struct Svf {
    // Integrator states are carried from sample to sample, so each signal path needs its own Svf.
    float ic1 = 0, ic2 = 0;
    // Returns {low, band, high}.
    std::array<float, 3> run(float x, float cutoff, float q, float rate) {
        // The cutoff is capped at 0.45 of the rate, which is 19845 Hz at 44.1 kHz, so the tangent
        // stays finite below Nyquist.
        const float g = std::tan(kPi * std::min(cutoff, rate * 0.45f) / rate);
        // Damping is 1/q, so a higher q gives a sharper resonance.
        const float k = 1.f / q;
        const float a1 = 1.f / (1.f + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        // The low, band and high outputs come from the same step, and callers pick one by index.
        return {v2, v1, x - k * v1 - v2};
    }
};

// Attack / decay / sustain / release, times in seconds.
float adsr(float t, float dur, float a, float d, float s, float r) {
    if (t < 0) return 0;
    float v;
    if (t < a)
        v = t / a;
    else if (t < a + d)
        v = 1 - (1 - s) * (t - a) / d;
    else
        v = s;
    // After dur the release starts from whatever level attack, decay or sustain had reached at
    // dur, and it falls linearly to 0 over r. With a = 0.004, d = 0.18, s = 0.25 and dur = 0.1,
    // the release starts from 1 - 0.75 * 0.096 / 0.18 = 0.6.
    if (t > dur) {
        const float level = dur < a ? dur / a : dur < a + d ? 1 - (1 - s) * (dur - a) / d : s;
        v = level * std::max(0.f, 1 - (t - dur) / r);
    }
    return v;
}

float saw(float ph) {
    // Oscillators take their phase in cycles and use only its fractional part, so saw ramps from
    // -1 to 1 once per cycle.
    return 2.f * (ph - std::floor(ph)) - 1.f;
}
float square(float ph, float pw = 0.5f) {
    // pw is the fraction of each cycle spent at +1.
    return (ph - std::floor(ph)) < pw ? 1.f : -1.f;
}
float tri(float ph) {
    // The triangle is -1 at phase 0 and +1 at phase 0.5.
    return 1.f - 4.f * std::fabs((ph - std::floor(ph)) - 0.5f);
}

struct Noise {
    Rng rng;
    explicit Noise(std::uint32_t seed) : rng(seed) {}
    float operator()() { return rng.uniform() * 2.f - 1.f; }
};

// Stereo buffer.
struct Track {
    int rate;
    std::vector<float> l, r;
    Track(int rate_, float seconds)
        : rate(rate_), l(static_cast<size_t>(seconds * rate_), 0.f),
          r(static_cast<size_t>(seconds * rate_), 0.f) {}
    size_t size() const { return l.size(); }
    // Equal-power pan: -1 sends everything to the left, and 0 gives each side sqrt(0.5), about
    // 0.71. Samples past the end are dropped, so notes near the end are cut.
    void add(size_t i, float v, float pan) {
        if (i >= l.size()) return;
        l[i] += v * std::sqrt(0.5f * (1 - pan));
        r[i] += v * std::sqrt(0.5f * (1 + pan));
    }
};

// --- writing ------------------------------------------------------------------------------

std::vector<std::int16_t> toPcm(const std::vector<float>& l, const std::vector<float>* r, float peak) {
    // The floor of 1e-6 keeps a silent buffer from dividing by zero.
    float m = 1e-6f;
    for (float v : l) m = std::max(m, std::fabs(v));
    if (r)
        for (float v : *r) m = std::max(m, std::fabs(v));
    // A positive peak scales the loudest sample to exactly that level; a zero or negative peak
    // keeps the levels as they are.
    const float g = peak > 0 ? peak / m : 1.f;
    std::vector<std::int16_t> out;
    out.reserve(l.size() * (r ? 2 : 1));
    for (size_t i = 0; i < l.size(); ++i) {
        // Each sample is clipped to [-1, 1] and scaled to 16 bits; stereo output interleaves left
        // and right.
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(l[i] * g, -1.f, 1.f) * 32767.f)));
        if (r)
            out.push_back(
                static_cast<std::int16_t>(std::lround(std::clamp((*r)[i] * g, -1.f, 1.f) * 32767.f)));
    }
    return out;
}

void writeSound(Ctx& ctx, const std::string& rel, const std::vector<std::int16_t>& pcm, int rate,
                int channels) {
    const std::filesystem::path p = ctx.assets / rel;
    std::filesystem::create_directories(p.parent_path());
    // The Ogg writer takes its stream serial number from rand().
    std::srand(1);
    sf::OutputSoundFile file;
    if (!file.openFromFile(p.string(), static_cast<unsigned>(rate), static_cast<unsigned>(channels))) {
        std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
        // A file that cannot be opened ends the whole program with an error.
        std::exit(1);
    }
    file.write(pcm.data(), pcm.size());
    ++ctx.written;
}

// --- effects (mono, 44.1 kHz) ---------------------------------------------------------------

constexpr int kFxRate = 44100;

struct Fx {
    std::vector<float> s;
    // The length in samples is seconds times 44100, so 0.09 s gives 3969.
    explicit Fx(float seconds) : s(static_cast<size_t>(seconds * kFxRate), 0.f) {}
    float t(size_t i) const { return static_cast<float>(i) / kFxRate; }
    // Fade the last few milliseconds so nothing clicks at the end.
    void fadeTail(float ms = 8.f) {
        // At 8 ms, 352 samples are faded, and the very last one is multiplied by 0.
        const size_t n = std::min(s.size(), static_cast<size_t>(ms * kFxRate / 1000));
        for (size_t k = 0; k < n; ++k) s[s.size() - 1 - k] *= static_cast<float>(k) / n;
    }
};

// Fades the tail first, then normalises to peak and writes a mono WAV under Audio/UI/.
void saveFx(Ctx& ctx, const std::string& name, Fx& fx, float peak) {
    fx.fadeTail();
    writeSound(ctx, "Audio/UI/" + name, toPcm(fx.s, nullptr, peak), kFxRate, 1);
}

// A noise tick that dies within milliseconds, band-passed, plus a decaying sine; the responsive
// click is longer, brighter and higher.
Fx clickFx(bool responsive) {
    Fx fx(responsive ? 0.09f : 0.07f);
    Noise n(responsive ? 11 : 12);
    Svf f;
    for (size_t i = 0; i < fx.s.size(); ++i) {
        const float t = fx.t(i);
        // exp(-900 t) falls to about 1 % after 5 ms.
        const float tick = n() * std::exp(-t * 900.f);
        const auto band = f.run(tick, responsive ? 3800.f : 1400.f, 2.5f, kFxRate);
        const float tone =
            std::sin(kTwoPi * (responsive ? 1850.f : 620.f) * t) * std::exp(-t * (responsive ? 70.f : 110.f));
        fx.s[i] = band[1] * 1.4f + tone * (responsive ? 0.45f : 0.35f);
    }
    return fx;
}

// A 50 ms tick: a 1250 Hz sine with a weaker partial near its octave, dying fast.
Fx entryTick() {
    Fx fx(0.05f);
    for (size_t i = 0; i < fx.s.size(); ++i) {
        const float t = fx.t(i);
        fx.s[i] =
            (std::sin(kTwoPi * 1250.f * t) + 0.4f * std::sin(kTwoPi * 2510.f * t)) * std::exp(-t * 120.f);
    }
    return fx;
}

// A short rising blip when the move is allowed, and a longer falling buzz when it is denied, both
// low-passed.
Fx mazeMove(bool denied) {
    Fx fx(denied ? 0.22f : 0.11f);
    Svf f;
    float ph = 0;
    for (size_t i = 0; i < fx.s.size(); ++i) {
        const float t = fx.t(i);
        const float hz =
            denied ? lerp(190.f, 120.f, t / 0.22f) : lerp(620.f, 940.f, std::min(1.f, t / 0.05f));
        // The phase is summed sample by sample so that the pitch follows hz exactly as it glides.
        ph += hz / kFxRate;
        const float env =
            denied ? adsr(t, 0.16f, 0.004f, 0.05f, 0.7f, 0.05f) : adsr(t, 0.05f, 0.003f, 0.03f, 0.5f, 0.05f);
        const float raw = denied ? square(ph, 0.35f) : 0.6f * square(ph) + 0.4f * tri(ph);
        const auto lp = f.run(raw, denied ? 1400.f : 2600.f, 0.9f, kFxRate);
        fx.s[i] = lp[0] * env;
    }
    return fx;
}

Fx switchFx() {
    // A toggle: press click, latch click with a short metallic ring.
    Fx fx(0.16f);
    Noise n(31);
    Svf f;
    for (size_t i = 0; i < fx.s.size(); ++i) {
        const float t = fx.t(i);
        float v = 0;
        for (float at : {0.f, 0.045f}) {
            const float u = t - at;
            if (u < 0) continue;
            // The latch click is louder than the press: 1 against 0.6.
            v += n() * std::exp(-u * 700.f) * (at > 0 ? 1.f : 0.6f);
            v += std::sin(kTwoPi * 2900.f * u) * std::exp(-u * 60.f) * 0.18f;
            v += std::sin(kTwoPi * 430.f * u) * std::exp(-u * 90.f) * 0.3f;
        }
        fx.s[i] = f.run(v, 5000.f, 0.8f, kFxRate)[0];
    }
    return fx;
}

// Bell-like FM tone; a whole-number ratio keeps it in tune with the music,
// and the brightness dies away faster than the tone.
float bell(float t, float hz, float decay) {
    // The modulator runs at twice the carrier, and its index of 1.4 decays twice as fast as the
    // tone.
    const float mod = std::sin(kTwoPi * hz * 2.f * t) * 1.4f * std::exp(-t * decay * 2.f);
    // The t * 400 ramp is a 2.5 ms attack that keeps the onset from clicking.
    return std::sin(kTwoPi * hz * t + mod) * std::exp(-t * decay) * std::min(1.f, t * 400.f);
}

Fx chime(const std::vector<std::pair<float, float>>& notes, float seconds, float decay) {
    // notes: (start, midi)
    Fx fx(seconds);
    for (size_t i = 0; i < fx.s.size(); ++i) {
        const float t = fx.t(i);
        float v = 0;
        // Each note that has started adds its bell plus an octave-up bell at 0.3 gain that decays
        // 1.6 times faster.
        for (auto [at, m] : notes)
            if (t >= at)
                v += bell(t - at, midiHz(m), decay) + 0.3f * bell(t - at, midiHz(m + 12), decay * 1.6f);
        fx.s[i] = v;
    }
    return fx;
}

Fx sparkFx(std::uint32_t seed) {
    Rng r(seed);
    // The seed fixes the length (0.35 to 0.6 s), the crackle times and the zap pitch, so each seed
    // gives its own spark.
    const float len = r.range(0.35f, 0.6f);
    Fx fx(len);
    Noise n(seed * 7 + 1);
    Svf hp, bp;
    // Random crackles along the sound, and one electric zap.
    std::vector<std::pair<float, float>> pops;
    for (int k = 0; k < 26; ++k) pops.push_back({r.range(0, len * 0.85f), r.range(0.3f, 1.f)});
    const float zapHz = r.range(90, 140);
    for (size_t i = 0; i < fx.s.size(); ++i) {
        const float t = fx.t(i);
        float v = 0;
        for (auto [at, amp] : pops)
            if (t >= at && t - at < 0.02f) v += n() * amp * std::exp(-(t - at) * 350.f);
        const float buzz =
            square(zapHz * t + 0.3f * std::sin(kTwoPi * 7 * t), 0.2f) * 0.25f * std::exp(-t * 7.f);
        const float hiss = n() * 0.15f * std::exp(-t * 5.f);
        // High-passing at 1200 Hz keeps the crackles and the hiss thin.
        const float x = hp.run(v + hiss, 1200.f, 0.7f, kFxRate)[2];
        fx.s[i] = x + bp.run(buzz, 900.f, 1.2f, kFxRate)[1];
    }
    return fx;
}

Fx explosionFx() {
    Fx fx(2.2f);
    Noise n(77);
    Svf lp, lp2;
    float ph = 0;
    for (size_t i = 0; i < fx.s.size(); ++i) {
        const float t = fx.t(i);
        // The thump's pitch falls from 95 to 32 Hz over the first half second.
        const float hz = lerp(95.f, 32.f, std::min(1.f, t / 0.5f));
        ph += hz / kFxRate;
        // The t * 300 ramp gives a 3.3 ms attack.
        const float thump = std::sin(kTwoPi * ph) * std::exp(-t * 3.2f) * std::min(1.f, t * 300.f);
        // The rumble's cutoff starts at 5300 Hz and settles toward 300 Hz.
        const float cutoff = 300.f + 5000.f * std::exp(-t * 6.f);
        const float rumble = lp.run(n(), cutoff, 0.7f, kFxRate)[0] * std::exp(-t * 1.8f);
        const float crack = n() * std::exp(-t * 40.f) * 0.6f;
        fx.s[i] = lp2.run(thump * 1.2f + rumble * 1.6f + crack, 7000.f, 0.7f, kFxRate)[0];
    }
    return fx;
}

// --- music -----------------------------------------------------------------------------------

constexpr int kMusicRate = 32000;

struct Reverb {
    // Freeverb-style: parallel combs into series all-passes, per channel.
    struct Comb {
        std::vector<float> buf;
        size_t i = 0;
        float store = 0;
        // store is a one-pole low-pass of the delayed output (damp 0.3) fed back at 0.82, so the
        // repeats lose highs as they decay.
        float run(float x, float fb, float damp) {
            const float y = buf[i];
            store = y * (1 - damp) + store * damp;
            buf[i] = x + store * fb;
            i = (i + 1) % buf.size();
            return y;
        }
    };
    struct AllPass {
        std::vector<float> buf;
        size_t i = 0;
        float run(float x) {
            const float b = buf[i];
            buf[i] = x + b * 0.5f;
            i = (i + 1) % buf.size();
            return b - x;
        }
    };
    std::vector<Comb> combs;
    std::vector<AllPass> aps;
    explicit Reverb(int spread) {
        for (int d : {1116, 1188, 1277, 1356, 1422, 1491})
            combs.push_back(
                {std::vector<float>(static_cast<size_t>((d + spread) * kMusicRate / 44100), 0.f)});
        for (int d : {556, 441, 341})
            aps.push_back({std::vector<float>(static_cast<size_t>((d + spread) * kMusicRate / 44100), 0.f)});
    }
    float run(float x) {
        float y = 0;
        for (Comb& c : combs) y += c.run(x, 0.82f, 0.3f);
        for (AllPass& a : aps) y = a.run(y);
        // The wet output is scaled to 0.18 before it joins the dry signal.
        return y * 0.18f;
    }
};

struct Song {
    const char* title;
    float bpm;
    int root;                 // midi note of the key
    std::array<int, 7> scale; // semitone offsets
    std::vector<int> chords;  // scale degrees (0-based), one per two bars
    int arpStyle;             // 0 up, 1 up-down, 2 broken, 3 sparse
    int drums;                // 0 none, 1 light, 2 steady, 3 busy
    float brightness;         // filter opening of plucks and pads, 0..1
    int lead;                 // 0 bells, 1 soft square, 2 none
    std::uint32_t seed;
};

const std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
const std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};
const std::array<int, 7> kMixo{0, 2, 4, 5, 7, 9, 10};

// The order is the game's track list; track 9 plays first.
const std::vector<Song> kSongs = {
    {"Copper Morning", 96, 60, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, 1, 2, 0.6f, 0, 101},
    {"Quiet Circuit", 84, 57, kMinor, {0, 5, 2, 6, 0, 5, 3, 4}, 3, 1, 0.35f, 0, 102},
    {"Blue Current", 104, 62, kDorian, {0, 3, 0, 3, 6, 3, 4, 3}, 2, 2, 0.55f, 1, 103},
    {"Soldering Rain", 88, 55, kMinor, {0, 3, 6, 2, 5, 3, 4, 4}, 0, 1, 0.4f, 0, 104},
    {"Logic Garden", 100, 65, kMajor, {0, 5, 3, 4, 0, 5, 1, 4}, 1, 2, 0.7f, 0, 105},
    {"Parallel Lines", 110, 59, kMixo, {0, 6, 3, 0, 0, 6, 4, 3}, 2, 3, 0.65f, 1, 106},
    {"Low Voltage", 80, 53, kDorian, {0, 3, 0, 4, 5, 3, 0, 4}, 3, 1, 0.3f, 2, 107},
    {"Signal Drift", 92, 64, kLydian, {0, 1, 0, 1, 5, 1, 4, 1}, 0, 1, 0.5f, 0, 108},
    {"Night Shift Grid", 108, 58, kMinor, {0, 5, 6, 4, 0, 5, 6, 2}, 2, 3, 0.6f, 1, 109},
    {"First Spark", 98, 60, kMajor, {0, 5, 3, 4, 0, 5, 3, 4}, 1, 2, 0.6f, 0, 110},
    {"Fuse Box Lullaby", 76, 62, kMajor, {0, 3, 5, 4, 0, 3, 1, 4}, 3, 0, 0.3f, 0, 111},
};

// Degrees wrap into the seven-step scale and carry into octaves, negatives included: degree -1
// gives d = 6 and o = -1, so root + scale[6] - 12, while degree 9 gives scale[2] one octave up.
int degreeNote(const Song& s, int degree, int octave = 0) {
    const int d = ((degree % 7) + 7) % 7;
    const int o = (degree - d) / 7;
    return s.root + s.scale[static_cast<size_t>(d)] + 12 * (o + octave);
}

// Stacks scale thirds from the degree: degrees d, d + 2, d + 4 and d + 6.
std::vector<int> chordNotes(const Song& s, int degree) {
    return {degreeNote(s, degree), degreeNote(s, degree + 2), degreeNote(s, degree + 4),
            degreeNote(s, degree + 6)};
}

// Renders note events into the track; start and length in seconds.
void pluck(Track& tr, float start, float len, float hz, float gain, float pan, float bright) {
    const size_t i0 = static_cast<size_t>(start * tr.rate);
    // Renders len + 0.4 s so the 0.3 s release fits; the low-pass sweeps down from 1200 + 3500 *
    // bright toward 300 Hz.
    const size_t n = static_cast<size_t>((len + 0.4f) * tr.rate);
    Svf f;
    for (size_t k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) / tr.rate;
        const float env = adsr(t, len, 0.004f, 0.18f, 0.25f, 0.3f);
        const float ph = hz * t;
        // A second oscillator 0.3 % sharp thickens the tone.
        const float raw = 0.6f * saw(ph) + 0.4f * square(ph * 1.003f);
        const float cut = 300.f + (900.f + 3500.f * bright) * std::exp(-t * 9.f);
        tr.add(i0 + k, f.run(raw, cut, 0.8f, tr.rate)[0] * env * gain, pan);
    }
}

void pad(Track& tr, float start, float len, const std::vector<int>& notes, float gain, float bright) {
    const size_t i0 = static_cast<size_t>(start * tr.rate);
    const size_t n = static_cast<size_t>((len + 1.5f) * tr.rate);
    // One filter per voice and per side, since each Svf keeps state.
    std::vector<Svf> fl(notes.size()), fr(notes.size());
    for (size_t k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) / tr.rate;
        const float env = adsr(t, len, 0.9f, 0.5f, 0.8f, 1.4f);
        // Stops once the release has died away.
        if (env <= 0.f && t > len) break;
        float l = 0, r = 0;
        for (size_t v = 0; v < notes.size(); ++v) {
            const float hz = midiHz(static_cast<float>(notes[v]));
            // The left side has two detuned saws and the right side a third one, which widens the
            // chord.
            const float a = saw(hz * t * 1.0035f) + saw(hz * t * 0.9968f + 0.3f);
            // The slow 0.12 Hz sweep uses start + t, so successive pads continue one sweep instead
            // of restarting it.
            const float cut = 500.f + 1400.f * bright + 200.f * std::sin(kTwoPi * 0.12f * (start + t));
            l += fl[v].run(a, cut, 0.7f, tr.rate)[0];
            r += fr[v].run(saw(hz * t * 1.0012f + 0.6f), cut, 0.7f, tr.rate)[0];
        }
        // The buffers are written directly, so the loop must stop at their end itself.
        if (i0 + k >= tr.size()) break;
        tr.l[i0 + k] += l * env * gain;
        tr.r[i0 + k] += r * env * gain;
    }
}

void bassNote(Track& tr, float start, float len, float hz, float gain) {
    const size_t i0 = static_cast<size_t>(start * tr.rate);
    const size_t n = static_cast<size_t>((len + 0.12f) * tr.rate);
    Svf f;
    for (size_t k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) / tr.rate;
        const float env = adsr(t, len, 0.008f, 0.2f, 0.7f, 0.1f);
        // A sine plus a quickly fading octave triangle for the attack, centred and low-passed at
        // 900 Hz.
        const float raw = std::sin(kTwoPi * hz * t) + 0.35f * tri(hz * t * 2.f) * std::exp(-t * 6.f);
        tr.add(i0 + k, f.run(raw, 900.f, 0.7f, tr.rate)[0] * env * gain, 0.f);
    }
}

void bellNote(Track& tr, float start, float hz, float gain, float pan) {
    const size_t i0 = static_cast<size_t>(start * tr.rate);
    // Each bell rings for 2.5 s, whatever the note length.
    const size_t n = static_cast<size_t>(2.5f * tr.rate);
    for (size_t k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) / tr.rate;
        tr.add(i0 + k, bell(t, hz, 2.2f) * gain, pan);
    }
}

void leadNote(Track& tr, float start, float len, float hz, float gain, float pan) {
    const size_t i0 = static_cast<size_t>(start * tr.rate);
    const size_t n = static_cast<size_t>((len + 0.25f) * tr.rate);
    Svf f;
    for (size_t k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) / tr.rate;
        // A vibrato of 0.4 % at 5 Hz, eased in over a third of a second.
        const float vib = 1.f + 0.004f * std::sin(kTwoPi * 5.f * t) * std::min(1.f, t * 3.f);
        const float env = adsr(t, len, 0.02f, 0.1f, 0.7f, 0.2f);
        const float raw = square(hz * vib * t, 0.42f);
        tr.add(i0 + k, f.run(raw, 1800.f, 0.7f, tr.rate)[0] * env * gain, pan);
    }
}

void kick(Track& tr, float start, float gain) {
    const size_t i0 = static_cast<size_t>(start * tr.rate);
    float ph = 0;
    for (size_t k = 0; k < static_cast<size_t>(0.35f * tr.rate); ++k) {
        const float t = static_cast<float>(k) / tr.rate;
        // The pitch drops from 135 to 45 Hz, and the phase is accumulated because the frequency
        // changes.
        ph += (45.f + 90.f * std::exp(-t * 30.f)) / tr.rate;
        tr.add(i0 + k, std::sin(kTwoPi * ph) * std::exp(-t * 9.f) * gain, 0.f);
    }
}

void hat(Track& tr, float start, float gain, Noise& n, float pan) {
    const size_t i0 = static_cast<size_t>(start * tr.rate);
    Svf f;
    for (size_t k = 0; k < static_cast<size_t>(0.08f * tr.rate); ++k) {
        const float t = static_cast<float>(k) / tr.rate;
        // High-passed noise that lasts about 80 ms.
        tr.add(i0 + k, f.run(n(), 7000.f, 0.7f, tr.rate)[2] * std::exp(-t * 70.f) * gain, pan);
    }
}

void snare(Track& tr, float start, float gain, Noise& n) {
    const size_t i0 = static_cast<size_t>(start * tr.rate);
    Svf f;
    for (size_t k = 0; k < static_cast<size_t>(0.25f * tr.rate); ++k) {
        const float t = static_cast<float>(k) / tr.rate;
        // A 190 Hz body plus band-passed noise, panned slightly right.
        const float body = std::sin(kTwoPi * 190.f * t) * std::exp(-t * 30.f) * 0.5f;
        const float noise = f.run(n(), 2500.f, 0.8f, tr.rate)[1] * std::exp(-t * 18.f);
        tr.add(i0 + k, (body + noise * 1.3f) * gain, 0.1f);
    }
}

// Renders one song: the 16-bar loop twice, keeping the second pass, so the
// tails of the loop's end (notes, reverb) are already at its start.
std::vector<std::int16_t> renderSong(const Song& s) {
    // At 96 bpm a beat is 0.625 s, a bar 2.5 s and the loop 40 s; the track holds two loops plus
    // 10 ms, which is 2,560,320 samples at 32 kHz.
    const float beat = 60.f / s.bpm;
    const float bar = 4 * beat;
    const int bars = 16;
    const float loop = bars * bar;
    Track tr(kMusicRate, loop * 2 + 0.01f);
    Rng rng(s.seed);
    Noise noise(s.seed * 31 + 7);

    // A melody motif per song, repeated with small changes.
    std::vector<int> motif;
    // The motif steps and the rhythm are drawn once, before both passes, so both passes play the
    // same melody.
    for (int k = 0; k < 8; ++k) motif.push_back(static_cast<int>(rng.uniform() * 5) - 1);
    std::vector<int> rhythm;
    for (int k = 0; k < 8; ++k) rhythm.push_back(rng.uniform() < 0.62f ? 1 : 0);
    // The first eighth always sounds.
    rhythm[0] = 1;

    for (int pass = 0; pass < 2; ++pass) {
        const float base = pass * loop;
        for (int b = 0; b < bars; ++b) {
            const float t0 = base + b * bar;
            // Each chord lasts two bars, so eight chords fill the 16 bars, and shorter lists
            // repeat.
            const int degree = s.chords[static_cast<size_t>((b / 2) % s.chords.size())];
            const std::vector<int> ch = chordNotes(s, degree);
            const bool sectionB = b >= 8;
            // Pad: one chord per two bars.
            if (b % 2 == 0)
                pad(tr, t0, bar * 2 - 0.05f, {ch[0], ch[1], ch[2], ch[3] - 12}, 0.05f, s.brightness);
            // Bass: root on the beats of the pattern.
            const int bassNoteMidi = degreeNote(s, degree, -2);
            Rng barRng(s.seed * 100u + static_cast<std::uint32_t>(b)); // same choices on both passes
            for (int q = 0; q < 4; ++q) {
                // Without drums the bass plays only on beats one and three.
                if (s.drums == 0 && q % 2 == 1) continue;
                // On the fourth beat, with a chance of 0.4, the bass plays a fifth up instead.
                const int m = (q == 3 && barRng.uniform() < 0.4f) ? bassNoteMidi + 7 : bassNoteMidi;
                bassNote(tr, t0 + q * beat, beat * 0.8f, midiHz(static_cast<float>(m)), 0.28f);
            }
            // Arpeggio of eighths.
            for (int e = 0; e < 8; ++e) {
                int idx;
                switch (s.arpStyle) {
                case 0:
                    idx = e % 4;
                    break;
                case 1:
                    // Up-down: the eighths give indices 0, 1, 2, 3, 2, 1, 0, 1.
                    idx = (e % 6) < 4 ? e % 6 : 6 - (e % 6);
                    break;
                case 2:
                    // Broken: the indices run 0, 3, 2, 1 and repeat.
                    idx = (e * 3) % 4;
                    break;
                default:
                    idx = e % 4;
                    // Sparse: only the even eighths sound, on indices 0, 2, 0, 2.
                    if (e % 2 == 1) continue;
                }
                const float t = t0 + e * beat / 2;
                const float hz = midiHz(static_cast<float>(ch[static_cast<size_t>(idx)] + 12));
                // The eighths alternate between left and right.
                pluck(tr, t, beat * 0.45f, hz, 0.085f, (e % 2) ? 0.35f : -0.35f, s.brightness);
            }
            // Drums.
            if (s.drums > 0 && !(b == 0 && s.drums == 1)) {
                for (int q = 0; q < 4; ++q) {
                    // A kick on beat one, and on beat three from steady up; a snare on beats two
                    // and four from steady up.
                    if (q == 0 || (q == 2 && s.drums >= 2)) kick(tr, t0 + q * beat, 0.55f);
                    if (q % 2 == 1 && s.drums >= 2) snare(tr, t0 + q * beat, 0.22f, noise);
                    // Busy drums play four hats per beat and the others play two, with the first
                    // hat of each beat louder.
                    const int hats = s.drums == 3 ? 4 : 2;
                    for (int h = 0; h < hats; ++h)
                        hat(tr, t0 + q * beat + h * beat / hats, h == 0 ? 0.11f : 0.07f, noise, 0.3f);
                }
            }
            // Lead in the second half.
            if (sectionB && s.lead != 2) {
                for (int e = 0; e < 8; ++e) {
                    if (!rhythm[static_cast<size_t>(e)]) continue;
                    // The last two eighths of every fourth bar step up by two.
                    const int step = motif[static_cast<size_t>(e)] + ((b % 4 == 3 && e >= 6) ? 2 : 0);
                    // A step of zero or more moves up by chord tones, two degrees each, while any
                    // negative step becomes one degree below. For example, step 1 on degree 3
                    // gives degree 5 an octave up.
                    const int m = degreeNote(s, degree + 2 * std::max(0, step) + (step < 0 ? -1 : 0), 1);
                    const float t = t0 + e * beat / 2;
                    if (s.lead == 0)
                        bellNote(tr, t, midiHz(static_cast<float>(m)), 0.09f, -0.2f);
                    else
                        leadNote(tr, t, beat * 0.4f, midiHz(static_cast<float>(m)), 0.05f, -0.15f);
                }
            }
        }
    }

    // Reverb send and a DC blocker, then keep the second pass.
    Reverb revL(0), revR(23);
    const size_t n = tr.size();
    std::vector<float> outL(n), outR(n);
    float pxl = 0, pyl = 0, pxr = 0, pyr = 0;
    for (size_t i = 0; i < n; ++i) {
        const float mono = (tr.l[i] + tr.r[i]) * 0.5f;
        // Both reverbs get the same mono mix; the right one's longer delays keep the two sides
        // apart.
        const float xl = tr.l[i] + revL.run(mono), xr = tr.r[i] + revR.run(mono);
        // DC blocker: y = x - x_prev + 0.996 * y_prev, for each channel.
        pyl = xl - pxl + 0.996f * pyl;
        pxl = xl;
        pyr = xr - pxr + 0.996f * pyr;
        pxr = xr;
        outL[i] = pyl;
        outR[i] = pyr;
    }
    // The second pass begins exactly one loop in, at 1,280,000 samples for a 40 s loop, and the 10
    // ms slack keeps the slice inside the buffer.
    const size_t start = static_cast<size_t>(loop * kMusicRate);
    const size_t len = static_cast<size_t>(loop * kMusicRate);
    std::vector<float> l(outL.begin() + start, outL.begin() + start + len);
    std::vector<float> r(outR.begin() + start, outR.begin() + start + len);
    // Background level: about -19 dBFS RMS, peaks rounded off softly.
    double sum = 0;
    for (size_t i = 0; i < len; ++i) sum += l[i] * l[i] + r[i] * r[i];
    const float rms = static_cast<float>(std::sqrt(sum / (2.0 * len)));
    const float gain = 0.112f / std::max(rms, 1e-6f);
    auto limit = [](float v) {
        // Levels below 0.6 pass unchanged; above that, tanh bends them toward 0.95, so an input of
        // 0.95 comes out near 0.87.
        return std::fabs(v) < 0.6f
                   ? v
                   : std::copysign(0.6f + 0.35f * std::tanh((std::fabs(v) - 0.6f) / 0.35f), v);
    };
    for (size_t i = 0; i < len; ++i) {
        l[i] = limit(l[i] * gain);
        r[i] = limit(r[i] * gain);
    }
    // A negative peak tells toPcm to keep these levels.
    return toPcm(l, &r, -1.f);
}

} // namespace

void makeAudio(Ctx& ctx) {
    {
        // One Fx is reused, and each effect is faded and normalised to its own peak when it is
        // saved.
        Fx f = clickFx(true);
        saveFx(ctx, "ResponsiveClick.wav", f, 0.8f);
        f = clickFx(false);
        saveFx(ctx, "UnresponsiveClick.wav", f, 0.6f);
        f = mazeMove(false);
        saveFx(ctx, "MazeMovement.wav", f, 0.6f);
        f = mazeMove(true);
        saveFx(ctx, "MazeMovementDenied.wav", f, 0.6f);
        f = entryTick();
        saveFx(ctx, "SegmentSelectionEntrySwitch.wav", f, 0.5f);
        f = chime({{0.f, 72}, {0.12f, 76}, {0.24f, 79}}, 1.6f, 2.6f);
        saveFx(ctx, "LevelStartTone.wav", f, 0.6f);
        f = switchFx();
        saveFx(ctx, "switch.wav", f, 0.8f);
        f = chime({{0.f, 72}, {0.1f, 76}, {0.2f, 79}, {0.3f, 84}, {0.42f, 88}, {0.42f, 91}}, 2.2f, 1.8f);
        saveFx(ctx, "WinSound.wav", f, 0.8f);
        for (int k = 1; k <= 3; ++k) {
            // Seeds 301 to 303 give three different sparks.
            f = sparkFx(300u + static_cast<std::uint32_t>(k));
            saveFx(ctx, "Spark" + std::to_string(k) + ".wav", f, 0.7f);
        }
        f = explosionFx();
        saveFx(ctx, "Explosion1.wav", f, 0.95f);
    }
    for (const Song& s : kSongs) {
        // Songs are written in list order to Audio/Songs/, named after their titles, as stereo at
        // 32 kHz.
        writeSound(ctx, std::string("Audio/Songs/") + s.title + ".ogg", renderSong(s), kMusicRate, 2);
        std::printf("  song: %s\n", s.title);
    }
}

} // namespace ag
