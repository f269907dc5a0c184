// The information bar along the bottom of the board, and the tips.
#include "BoardHost.h"
#include "Level.h"
#include "Segment.h"
#include "SegmentFactory.h"
#include "base/TextIds.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wirl {

namespace {
// What the menu button (left) and the badges (right) take of the bar.
constexpr float kBarSideRoom = 230.f;
} // namespace

// Builds the bar's level line from a one-based level number. Without a title it reads "Level: 5"
// for levelNumber 4; with a title the host's translated word is used, falling back to "Level". A
// chapter goes in front and build mode adds a note, e.g. "Intro | Level 5: Gates | Build mode.
// Press 'B' to toggle."
std::string Level::levelLine() const {
    std::string line;
    if (title.empty()) {
        line = "Level: " + std::to_string(levelNumber + 1);
    } else {
        std::string word = host ? host->text(textid::kLevelLine) : std::string();
        if (word.empty()) word = "Level";
        line = word + " " + std::to_string(levelNumber + 1) + ": " + title;
    }
    if (!chapter.empty()) line = chapter + " | " + line;
    if (host && host->buildMode()) line += " | Build mode. Press 'B' to toggle.";
    return line;
}

// Callers pass the wanted line every frame, so the fade clock restarts only when the text really
// changes; otherwise the fade would never finish.
void Level::setBarText(const std::string& s) {
    if (s == barTargetText) return;
    barTargetText = s;
    barTextClock.restart();
}

void Level::showTip(const std::string& text) {
    tipClock.restart();
    tipShown = true;
    tipText = text;
}

// Advances tipIndex, then picks a tip by cumulative weight; the pick overwrites the advanced
// index. With weights 1, 1, 1 and r = 1, the running sum is 1 after the first tip, which meets r,
// so tip 0 is shown.
void Level::pickTip() {
    if (tips.empty()) return;
    tipIndex += 1;
    if (tipIndex >= static_cast<std::int32_t>(tips.size())) tipIndex = 0;
    tipClock.restart();
    std::int32_t total = 0;
    for (const Tip& t : tips) total += t.weight;
    const std::int32_t r =
        total > 1 ? static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(total - 1))) : 0;
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < tips.size(); ++i) {
        sum += tips[i].weight;
        if (sum >= r) {
            tipIndex = static_cast<std::int32_t>(i);
            tipText = tips[i].text;
            break;
        }
    }
    tipClock.restart();
    tipShown = true;
}

// The hover clock restarts when the pointer enters a segment from empty board, or moves to one of
// another type, so the hover delay counts from then. It does not restart while a result is shown.
// Leaving every segment clears hovering but keeps the last hovered pointer.
void Level::trackHover() {
    if (!host) return;
    if (host->boardCovered()) {
        // What lies over the board takes the pointer.
        hovering = false;
        return;
    }
    const sf::Vector2f m = host->mouseWorld();
    bool found = false;
    Segment* s = segmentAt(m.x, m.y, found);
    if (found) {
        if (hovering) {
            if (hovered && s->typeCode != hovered->typeCode && !resultShown) hoverClock.restart();
        } else if (!resultShown) {
            hoverClock.restart();
        }
        hovered = s;
    }
    hovering = found;
}

// Eases each colour channel toward its target by at most 76.5 per second, so a full 0 to 255
// change takes about 3.3 s. The channels are kept as floats in barColourExact: at dt = 0.016 a
// step is about 1.2, and rounding every frame to whole units would stall or jump.
void Level::updateBar(float dt) {
    const std::uint32_t mode = host ? host->mode() : 1;
    barTargets = host ? host->uiColours() : std::array<sf::Color, 3>{};
    // Colour easing.
    sf::Color target = barTargets[0];
    if (hovering && hovered && mode != 4 && mode != 6)
        target = hovered->interactive ? barTargets[2] : barTargets[1];
    // Without a host the target is the current colour, so the bar keeps its colour.
    if (!host) target = barColour;
    const float step = 76.5f * dt;
    const float wanted[3] = {static_cast<float>(target.r), static_cast<float>(target.g),
                             static_cast<float>(target.b)};
    for (int i = 0; i < 3; ++i) {
        float& c = barColourExact[static_cast<std::size_t>(i)];
        c = std::clamp(c + std::clamp(wanted[i] - c, -step, step), 0.f, 255.f);
    }
    barColour = sf::Color(static_cast<sf::Uint8>(std::lround(barColourExact[0])),
                          static_cast<sf::Uint8>(std::lround(barColourExact[1])),
                          static_cast<sf::Uint8>(std::lround(barColourExact[2])));
    // Tips.
    if (tipIntervalClock.seconds() >= tipInterval && !tipShown && !resultShown) pickTip();
    // Bar line.
    const bool nameTime = introClock.seconds() < nameSeconds;
    // Order of precedence: after the hover delay a hovered segment shows its description (cables
    // show the level line instead). Otherwise the level line shows while hovering, while no tip is
    // up, or during the opening name time.
    if (!resultShown) {
        if (hovering && hovered && hoverClock.seconds() >= hoverDelay) {
            if (SegmentFactory::instance().hasRole(hovered->typeCode, KindRole::Cable))
                setBarText(levelLine());
            else
                setBarText(hovered->description);
        } else if (hovering || !tipShown || nameTime) {
            setBarText(levelLine());
        }
    }
    // A tip replaces the line only when nothing is hovered, no result is up and the name time is
    // over. After tipDuration the tip ends and the interval clock restarts, so the next tip waits
    // a full interval.
    if (tipShown) {
        if (!hovering && !resultShown && !nameTime) setBarText(tipText);
        if (tipClock.seconds() >= tipDuration) {
            tipIntervalClock.restart();
            tipShown = false;
        }
    }
}

// Draws in the interface view and restores the caller's view at the end, so the board's camera is
// untouched. The bar is 90 units tall at the bottom, with a 10-unit strip in the eased bar colour
// along its top edge.
void Level::drawInfoBar(sf::RenderTarget& target) {
    const sf::View previous = target.getView();
    const sf::View ui = host ? host->interfaceView(target)
                             : sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(target.getSize().x),
                                                      static_cast<float>(target.getSize().y)));
    target.setView(ui);
    const sf::Vector2f size = ui.getSize();
    sf::RectangleShape bar({size.x, 90.f});
    bar.setPosition(0.f, size.y - 90.f);
    bar.setFillColor(sf::Color(13, 13, 13, 255));
    sf::Shader* style = (host && host->iconShading() != 0) ? host->findShader("invert.frag") : nullptr;
    if (style && sf::Shader::isAvailable())
        target.draw(bar, sf::RenderStates(style));
    else
        target.draw(bar);
    sf::RectangleShape strip({size.x, 10.f});
    strip.setPosition(0.f, size.y - 90.f);
    strip.setFillColor(sf::Color(barColour.r, barColour.g, barColour.b, 255));
    target.draw(strip);

    // In palette mode both texts are set to the palette text, so it shows at once with no
    // fade-out.
    if (host && host->mode() == GameMode::Palette) barShownText = barTargetText = paletteText;
    const float t = barTextClock.seconds();
    float alpha;
    // While the shown text differs from the target, alpha falls from 255 over barFade seconds,
    // counted from setBarText's clock restart. At zero the texts swap and the clock restarts, so
    // the new line fades back in over the same time. With barFade 0.5, t = 0.25 gives 127.5.
    if (barTargetText != barShownText) {
        alpha = 255.f * (1.f - t / barFade);
        if (alpha <= 0.f) {
            barShownText = barTargetText;
            barTextClock.restart();
            alpha = 0.f;
        }
    } else {
        alpha = std::min(t / barFade * 255.f, 255.f);
    }
    if (barText.getFont() && !barShownText.empty()) {
        barText.setString(sf::String::fromUtf8(barShownText.begin(), barShownText.end()));
        barText.setFillColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::clamp(alpha, 0.f, 255.f))));
        const sf::FloatRect b = barText.getLocalBounds();
        barText.setOrigin(b.left + b.width / 2.f, b.top + b.height / 2.f);
        barText.setPosition(size.x / 2.f, size.y - 35.f);
        // A long line (a win's in German) narrows to stay between the menu
        // button and the badges.
        const float room = size.x - 2.f * kBarSideRoom;
        const float narrow = b.width > room && room > 0.f ? room / b.width : 1.f;
        barText.setScale(narrow, narrow);
        target.draw(barText);
    }
    target.setView(previous);
}

} // namespace wirl
