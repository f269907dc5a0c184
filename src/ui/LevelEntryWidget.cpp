/*
 * One row of a level list. A row is either a level, labelled with its number and name and marked
 * as selected, current, proven or solved, or a chapter heading. setRecord and setHeading switch
 * between the two and set the caption. draw paints the row and cuts a long caption with "..." so
 * it stays between the marker margins.
 */
#include "LevelEntryWidget.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <cmath>
#include <utility>

namespace wirl {

// Rows are a fixed 250 x 40. The face colour shows hover, so hover fading is off.
LevelEntryWidget::LevelEntryWidget(UiHost* game_, std::string group_, Widget* parent_)
    : Widget(game_, 0.f, 0.f, 250, 40, Label, false, TopLeft, std::move(group_), 0, parent_ != nullptr,
             parent_) {
    fillColor = theme::field;
    hoverFade = false;
}

void LevelEntryWidget::setRecord(const CatalogueEntry& entry) {
    heading_ = false;
    record = entry;
    // position is zero-based, so position 0 named Intro reads "1.) Intro". Widening the value
    // before adding 1 keeps the largest uint32 position from wrapping to 0.
    setLabel(std::to_string(static_cast<unsigned long long>(entry.position) + 1) + ".) " + entry.name, 20, 1);
}

void LevelEntryWidget::setHeading(const std::string& chapter) {
    heading_ = true;
    record = CatalogueEntry{};
    // Clearing the flags means a row turned back into a level by setRecord starts without markers.
    solved = proven = current = selected = false;
    setLabel(chapter, 22, 1);
}

void LevelEntryWidget::draw(sf::RenderTarget& target) {
    const sf::Vector2i p = getScreenPosition();
    const auto px = static_cast<float>(p.x), py = static_cast<float>(p.y);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    if (heading_) {
        // A chapter's heading: its name on the page's ground, underlined.
        sf::RectangleShape rule({w, 3.f});
        rule.setPosition(px, py + h - 5.f);
        rule.setFillColor(theme::focusEdge);
        target.draw(rule);
        drawCaption(target, label, px + 6.f, py + (h - 22.f) / 2.f - 4.f);
        return;
    }
    sf::RectangleShape face({w, h - 2.f});
    face.setPosition(px, py + 1.f);
    // Face colour priority: selected, then current, then hover, then the row's own fill.
    face.setFillColor(selected      ? theme::red
                      : current     ? theme::current
                      : mouseOver() ? theme::button
                                    : fillColor);
    target.draw(face);
    if (proven) {
        sf::RectangleShape bar({5.f, h - 2.f});
        bar.setPosition(px, py + 1.f);
        bar.setFillColor(theme::proven);
        target.draw(bar);
    }
    if (current) {
        // A pointer at the left: the level being played.
        sf::ConvexShape arrow(3);
        arrow.setPoint(0, {px + 8.f, py + h / 2.f - 8.f});
        arrow.setPoint(1, {px + 20.f, py + h / 2.f});
        arrow.setPoint(2, {px + 8.f, py + h / 2.f + 8.f});
        arrow.setFillColor(theme::focusEdge);
        target.draw(arrow);
    }
    if (solved) {
        // A tick at the right: solved before.
        const float x0 = px + w - kMarkerWidth + 4.f, y0 = py + h / 2.f;
        auto stroke = [&](sf::Vector2f a, sf::Vector2f b) {
            const sf::Vector2f d = b - a;
            sf::RectangleShape line({std::sqrt(d.x * d.x + d.y * d.y) + 1.5f, 3.f});
            line.setOrigin(0.75f, 1.5f);
            line.setPosition(a);
            line.setRotation(std::atan2(d.y, d.x) * 180.f / 3.14159265f);
            line.setFillColor(theme::tick);
            target.draw(line);
        };
        stroke({x0, y0}, {x0 + 6.f, y0 + 6.f});
        stroke({x0 + 6.f, y0 + 6.f}, {x0 + 18.f, y0 - 8.f});
    }
    // A long name is cut to the row, so it never runs under the markers.
    std::string shown = label;
    // Measuring needs the font and a host that can measure; without them the full label is drawn
    // uncut.
    if (font && game && game->canMeasureText()) {
        // The room leaves a marker's width free on both sides, matching the caption's left inset.
        const float room = w - 2.f * static_cast<float>(kMarkerWidth);
        sf::Text probe(sf::String::fromUtf8(shown.begin(), shown.end()), *font, characterSize);
        std::string base = label;
        // Each round drops one more character from the label and retests it with "..." appended.
        // It stops when the text fits or the label runs out, and then only "..." is shown.
        while (!base.empty() && probe.getLocalBounds().width > room) {
            // Drop one whole character (its continuation bytes too).
            while (!base.empty()) {
                const auto c = static_cast<unsigned char>(base.back());
                base.pop_back();
                // UTF-8 continuation bytes have the form 10xxxxxx, so popping stops right after
                // the first byte that is not one. For example, both bytes of ü go together.
                if ((c & 0xC0) != 0x80) break;
            }
            shown = base + "...";
            probe.setString(sf::String::fromUtf8(shown.begin(), shown.end()));
        }
    }
    drawCaption(target, shown, px + static_cast<float>(kMarkerWidth), py + (h - 20.f) / 2.f - 4.f);
}

} // namespace wirl
