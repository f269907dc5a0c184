#pragma once
#include <SFML/Graphics/Color.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wirl {

// The options the settings file keeps.
struct Settings {
    static inline const std::array<sf::Color, 3> kDefaultColours{
        sf::Color(235, 79, 51, 255), sf::Color(0, 99, 71, 255), sf::Color(178, 34, 34, 255)};

    std::int32_t runCounter = 0;
    std::int32_t customLevelCounter = 0;
    float masterVolume = 1.f;
    float musicVolume = 1.f;
    float sfxVolume = 1.f;
    bool autoAdvance = true;
    bool animateCables = true;
    std::vector<std::uint64_t> downloadedItems;
    std::uint32_t language = 0;
    std::array<sf::Color, 3> colours = kDefaultColours;
    // Shape marks on currents for players who cannot tell red from green.
    bool colourMarks = false;
    // Key 20: 0 full screen, 1 window, 2 borderless. Key 21: the interface
    // scale in percent, 75 to 200. Files written before them read as full
    // screen at 100 %.
    std::int32_t displayMode = 0;
    std::int32_t interfaceScale = 100;
    static constexpr int kDisplayModeKey = 20;
    static constexpr int kInterfaceScaleKey = 21;
    // Keys 40 to 43: where the window was and its size, in pixels. Written
    // only once a window size is held (a width and a height above 0), so
    // files without a window keep their bytes.
    std::int32_t windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
    static constexpr int kWindowXKey = 40, kWindowYKey = 41, kWindowWidthKey = 42, kWindowHeightKey = 43;
    bool windowHeld() const { return windowWidth > 0 && windowHeight > 0; }
    // Key 44: the log's detail (see detailLine), written only when on.
    bool detailLog = false;
    static constexpr int kDetailLogKey = 44;
};

// The settings key of the colour marks, apart from the first eighteen.
constexpr int kColourMarksKey = 30;

// One line of a settings file that was left out, and why.
struct SkippedLine {
    int line = 0; // 1-based
    std::string reason;
};

// Applies the text of a settings file on top of `settings`: later lines
// override earlier ones, except key 7, which adds a downloaded item. Keys
// other than 0 to 17, 20, 21, kColourMarksKey, the window's 40 to 43 and 44
// are ignored; a line whose key
// or value cannot be read is skipped and reported, and the other lines still
// apply.
std::vector<SkippedLine> applySettingsLines(Settings& settings, std::string_view text);

// The settings file's text, keys in their written order.
std::string formatSettings(const Settings& settings);

} // namespace wirl
