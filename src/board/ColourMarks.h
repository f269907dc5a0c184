#pragma once
// Shape marks that tell the currents apart without their hue, for players who
// cannot tell red from green: current 1 (blue) a plus, 2 (red) a triangle,
// 3 (green) a square. Marks are plain triangles appended to a vertex list,
// so a caller draws all of its marks in one call. Header only: the board, the
// gates and the interface all draw them.
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace wirl::marks {

// Whether `current` has a colour and so a mark.
inline bool hasMark(std::uint32_t current) {
    return current >= 1 && current <= 3;
}

// Ink that stands out on `ground`: near black on light grounds (red, green),
// white on dark ones (blue, the unpowered grey).
inline sf::Color inkOn(sf::Color ground) {
    const float luminance = 0.2126f * ground.r + 0.7152f * ground.g + 0.0722f * ground.b;
    return luminance > 90.f ? sf::Color(16, 16, 16) : sf::Color::White;
}

// Appends the mark of `current`, `size` across, centred on `centre`, in
// `ink`. A current without a colour appends nothing.
inline void append(std::vector<sf::Vertex>& out, std::uint32_t current, sf::Vector2f centre, float size,
                   sf::Color ink) {
    const float h = size / 2.f;
    auto tri = [&](sf::Vector2f a, sf::Vector2f b, sf::Vector2f c) {
        out.emplace_back(centre + a, ink);
        out.emplace_back(centre + b, ink);
        out.emplace_back(centre + c, ink);
    };
    auto rect = [&](float left, float top, float right, float bottom) {
        tri({left, top}, {right, top}, {right, bottom});
        tri({left, top}, {right, bottom}, {left, bottom});
    };
    switch (current) {
    case 1: { // a plus: two bars a third of the size thick
        const float t = size / 6.f;
        rect(-h, -t, h, t);
        rect(-t, -h, t, -t);
        rect(-t, t, t, h);
        break;
    }
    case 2: // a triangle, point up, its weight on the centre
        tri({0.f, -h}, {h, h * 0.8f}, {-h, h * 0.8f});
        break;
    case 3: { // a square, a little smaller so it looks as large as the others
        const float s = h * 0.8f;
        rect(-s, -s, s, s);
        break;
    }
    default:
        break;
    }
}

// Appends a disc of `radius` in `colour` (a fan of 20 triangles), the
// ground a mark stands on where no node dot is.
inline void appendDisc(std::vector<sf::Vertex>& out, sf::Vector2f centre, float radius, sf::Color colour) {
    constexpr int kSides = 20;
    constexpr float kTurn = 6.2831853f / kSides;
    for (int i = 0; i < kSides; ++i) {
        const float a = kTurn * static_cast<float>(i), b = kTurn * static_cast<float>(i + 1);
        out.emplace_back(centre, colour);
        out.emplace_back(centre + sf::Vector2f(std::cos(a), std::sin(a)) * radius, colour);
        out.emplace_back(centre + sf::Vector2f(std::cos(b), std::sin(b)) * radius, colour);
    }
}

} // namespace wirl::marks
