#pragma once
#include <SFML/Graphics/Color.hpp>

#include <algorithm>
#include <cmath>

// The look of every screen: one dark, solid ground for text, light text on
// it, and fills dark enough that the text stays readable on them at any
// hover strength. Fills are blended over `panel`; each of them keeps a
// contrast of at least 4.5 : 1 with `text` (see the theme test).
namespace wirl::theme {

// Grounds.
inline const sf::Color panel{32, 34, 40};
inline const sf::Color panelEdge{96, 100, 112};
inline const sf::Color tileColumn{22, 23, 28};
inline const sf::Color backdrop{0, 0, 0, 200};
// Text.
inline const sf::Color text{240, 240, 240};
inline const sf::Color mutedText{178, 182, 190};
// Text fields, check boxes and sliders.
inline const sf::Color field{14, 15, 18};
inline const sf::Color fieldEdge{150, 154, 166};
inline const sf::Color focusEdge{255, 190, 60};
inline const sf::Color track{70, 74, 84};
inline const sf::Color knob{235, 235, 240};
inline const sf::Color tick{120, 220, 120};
// A proven level's mark on the levels page.
inline const sf::Color proven{240, 190, 40};
// Buttons: the face and the face under the pointer.
inline const sf::Color button{58, 62, 74};
// Accents (hover and selection fills, slider tracks).
inline const sf::Color red{165, 38, 38};
inline const sf::Color green{32, 118, 52};
inline const sf::Color blue{40, 78, 160};
inline const sf::Color teal{0, 104, 116};
inline const sf::Color magenta{128, 40, 128};
inline const sf::Color orange{170, 64, 30};
// A row that is the level being played.
inline const sf::Color current{70, 58, 18};

// Relative luminance of a colour (sRGB, alpha ignored).
inline double luminance(sf::Color c) {
    auto channel = [](sf::Uint8 v) {
        const double s = static_cast<double>(v) / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Contrast ratio of two colours, 1 to 21.
inline double contrast(sf::Color a, sf::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` drawn with its alpha over the opaque `bottom`.
inline sf::Color over(sf::Color top, sf::Color bottom) {
    const double a = static_cast<double>(top.a) / 255.0;
    auto mix = [a](sf::Uint8 t, sf::Uint8 b) {
        return static_cast<sf::Uint8>(std::lround(a * t + (1.0 - a) * b));
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

} // namespace wirl::theme
