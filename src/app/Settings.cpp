/*
 * Turns the settings file's "key value" lines into a Settings and back. applySettingsLines reads
 * the text record by record, sends each numeric key to its field after a range check, and collects
 * every line it refuses, with the reason. formatSettings writes the fields in a fixed key order.
 * The colours are written one key per component. The window keys are written only when a window
 * size is held, and the detail log only when it is on.
 */
#include "Settings.h"

#include "base/TextFile.h"

#include <algorithm>
#include <limits>

namespace wirl {

namespace {
// Languages 0 and 1 are the only ones accepted under key 8.
constexpr std::int32_t kLanguages = 2;
// Window places and sizes beyond this many pixels are no window's.
constexpr long long kFarthestPixel = 100000;
} // namespace

std::vector<SkippedLine> applySettingsLines(Settings& s, std::string_view text) {
    std::vector<SkippedLine> skipped;
    RecordReader reader(text, "settings");
    // The widest range, for flags: any whole number is accepted, and anything other than 0 reads
    // as on.
    constexpr long long kLeast = std::numeric_limits<long long>::min();
    constexpr long long kMost = std::numeric_limits<long long>::max();
    for (LineRecord kv; reader.next(kv);) {
        // Blank lines are passed over without a report.
        if (kv.text.empty()) continue;
        auto skip = [&](std::string reason) { skipped.push_back({kv.line, std::move(reason)}); };
        // A key that isDigits rejects, such as "-1" or "x", is reported and the line is dropped.
        if (!isDigits(kv.key)) {
            skip("the key " + quoteValue(kv.key) + " is not a number");
            continue;
        }
        // If parseInteger gives no value, every key test below fails, and the line ends at the
        // unknown-key check without a report.
        const auto key = parseInteger(kv.key);
        // Values are numbers as every file of the game writes them: "1e2" is
        // a hundred, "0.5" a half.
        std::string why;
        // Reads a whole number in [min, max]; on failure it reports the reader's own reason and
        // returns nothing, so the field keeps its earlier value.
        auto whole = [&](long long min, long long max) {
            const std::optional<long long> v = readWholeValue(kv.value, min, max, &why);
            if (!v) skip(why);
            return v;
        };
        // Key 30 and the keys from 20 up are tested before the switch, because the switch only
        // takes 0 to 17.
        if (key && *key == kColourMarksKey) {
            if (const auto v = whole(kLeast, kMost)) s.colourMarks = *v != 0;
            continue;
        }
        if (key && (*key == Settings::kDisplayModeKey || *key == Settings::kInterfaceScaleKey)) {
            const auto v = whole(kLeast, kMost);
            if (!v) continue;
            if (*key == Settings::kDisplayModeKey) {
                // Out-of-range values are reported and the earlier value stays: display mode 3, or
                // a scale of 250, changes nothing.
                if (*v < 0 || *v > 2)
                    skip("there is no display mode " + quoteValue(kv.value));
                else
                    s.displayMode = static_cast<std::int32_t>(*v);
            } else if (*v < 75 || *v > 200) {
                skip("the interface scale " + quoteValue(kv.value) + " lies outside 75 to 200");
            } else {
                s.interfaceScale = static_cast<std::int32_t>(*v);
            }
            continue;
        }
        if (key && *key == Settings::kDetailLogKey) {
            if (const auto v = whole(kLeast, kMost)) s.detailLog = *v != 0;
            continue;
        }
        // Keys 40 and 41 are the place, in ±100000; keys 42 and 43 are the size, in 1 to 100000.
        // Both ranges fit an int32, so the cast below keeps the value.
        if (key && *key >= Settings::kWindowXKey && *key <= Settings::kWindowHeightKey) {
            const bool place = *key <= Settings::kWindowYKey;
            // A place may lie left of or above the desktop (a second screen).
            const auto v = place ? whole(-kFarthestPixel, kFarthestPixel) : whole(1, kFarthestPixel);
            if (!v) continue;
            const auto value = static_cast<std::int32_t>(*v);
            (*key == Settings::kWindowXKey       ? s.windowX
             : *key == Settings::kWindowYKey     ? s.windowY
             : *key == Settings::kWindowWidthKey ? s.windowWidth
                                                 : s.windowHeight) = value;
            continue;
        }
        // Keys 18, 19, 22 to 29, 31 to 39 and anything above 44 end here without a report.
        if (!key || *key > 17) continue; // unknown keys are ignored
        switch (*key) {
        case 0:
        case 1:
            // The two counters accept only values that fit an int32.
            if (const auto v =
                    whole(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
                (*key == 0 ? s.runCounter : s.customLevelCounter) = static_cast<std::int32_t>(*v);
            break;
        case 2:
        case 3:
        case 4: {
            // Volumes are checked only as numbers, then clamped rather than refused: 1.5 is stored
            // as 1.0 and -0.2 as 0.0.
            const auto v = readDecimalValue(kv.value, -std::numeric_limits<double>::max(),
                                            std::numeric_limits<double>::max(), &why);
            if (!v) {
                skip(why);
                break;
            }
            float& target = *key == 2 ? s.masterVolume : (*key == 3 ? s.musicVolume : s.sfxVolume);
            target = static_cast<float>(std::clamp(*v, 0.0, 1.0));
            break;
        }
        case 5:
        case 6:
            if (const auto v = whole(kLeast, kMost)) (*key == 5 ? s.autoAdvance : s.animateCables) = *v != 0;
            break;
        case 7: {
            // Each key-7 line appends, so repeated ids are all kept; a negative or unreadable
            // value gets its own reason instead of the reader's.
            const auto v = readWholeValue(kv.value, 0, kMost);
            if (!v) {
                skip("the value " + quoteValue(kv.value) + " is not an item id");
                break;
            }
            s.downloadedItems.push_back(static_cast<std::uint64_t>(*v));
            break;
        }
        case 8: {
            const auto v = whole(kLeast, kMost);
            if (!v) break;
            // An unknown language would leave every text empty.
            if (*v < 0 || *v >= kLanguages) {
                skip("there is no language " + quoteValue(kv.value));
                break;
            }
            s.language = static_cast<std::uint32_t>(*v);
            break;
        }
        default: { // 9 to 17: colour components
            const auto v = whole(kLeast, kMost);
            if (!v) break;
            // Key 9 is colours[0].r, 10 is .g, 11 is .b, 12 is colours[1].r, and so on; key 13
            // gives component 4, so colours[1].g.
            const auto component = static_cast<std::size_t>(*key - 9);
            sf::Color& c = s.colours[component / 3];
            // Only the low byte is kept.
            const auto byte = static_cast<std::uint8_t>(static_cast<unsigned long long>(*v) & 0xFFu);
            (component % 3 == 0 ? c.r : (component % 3 == 1 ? c.g : c.b)) = byte;
            break;
        }
        }
    }
    return skipped;
}

std::string formatSettings(const Settings& s) {
    std::string out;
    auto line = [&out](int key, const std::string& value) {
        out += std::to_string(key) + " " + value + "\n";
    };
    // Keys 0 to 8 come first, in the order the reader's switch expects them.
    line(0, std::to_string(s.runCounter));
    line(1, std::to_string(s.customLevelCounter));
    line(2, formatNumber(s.masterVolume));
    line(3, formatNumber(s.musicVolume));
    line(4, formatNumber(s.sfxVolume));
    line(5, s.autoAdvance ? "1" : "0");
    line(6, s.animateCables ? "1" : "0");
    // One line for each downloaded item, all under key 7.
    for (std::uint64_t id : s.downloadedItems) line(7, std::to_string(id));
    line(8, std::to_string(s.language));
    // Keys 9 to 17 hold r, g and b for each colour in turn, which is the layout the reader
    // decodes.
    int key = 9;
    for (const sf::Color& c : s.colours)
        for (std::uint8_t component : {c.r, c.g, c.b}) line(key++, std::to_string(component));
    line(Settings::kDisplayModeKey, std::to_string(s.displayMode));
    line(Settings::kInterfaceScaleKey, std::to_string(s.interfaceScale));
    line(kColourMarksKey, s.colourMarks ? "1" : "0");
    // Without a held window size, no window keys are written, and reading leaves the four values
    // at 0.
    if (s.windowHeld()) {
        line(Settings::kWindowXKey, std::to_string(s.windowX));
        line(Settings::kWindowYKey, std::to_string(s.windowY));
        line(Settings::kWindowWidthKey, std::to_string(s.windowWidth));
        line(Settings::kWindowHeightKey, std::to_string(s.windowHeight));
    }
    // A file without key 44 reads back as detail log off, so writing it only when on loses
    // nothing.
    if (s.detailLog) line(Settings::kDetailLogKey, "1");
    return out;
}

} // namespace wirl
