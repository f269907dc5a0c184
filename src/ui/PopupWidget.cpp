/*
 * Draws a message card and closes it through the host. setMessage stores the text as the label.
 * draw wraps that label with wrapMessage to the card width less both margins, and steps the text
 * size down until the lines fit above the button band. close queues removal of the pop-up's group,
 * which the buttons built by popupButton share, so the whole pop-up goes together.
 */
#include "PopupWidget.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>
#include <utility>

namespace wirl {

PopupWidget::PopupWidget(UiHost* game_, float x_, float y_, std::string group_)
    : Widget(game_, x_, y_, 400, 200, Popup, true, Centre, std::move(group_), 0, false, nullptr) {
    characterSize = 20;
    hoverFade = false;
}

void PopupWidget::setMessage(const std::string& text) {
    // draw wraps this label, not the message's own string; draw overwrites that string line by
    // line.
    setLabel(text, 20, 0);
    message.setString(sf::String::fromUtf8(text.begin(), text.end()));
    message.setCharacterSize(20);
}

std::vector<std::string> PopupWidget::wrapMessage(const std::string& text, const sf::Font& font,
                                                  std::uint32_t size, float maxWidth) {
    std::vector<std::string> lines;
    sf::Text probe("", font, size);
    auto widthOf = [&](const std::string& s) {
        probe.setString(sf::String::fromUtf8(s.begin(), s.end()));
        return probe.getLocalBounds().width;
    };
    std::size_t start = 0;
    // The text is split at each '\n'. The last end is text.size(), so start then passes the end
    // and the loop stops. An empty text gives one empty line, and a trailing '\n' gives an empty
    // last line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', i), paragraph.size());
            const std::string word = paragraph.substr(i, space - i);
            const std::string joined = line.empty() ? word : line + " " + word;
            // A word only moves down when the line already holds one, so a word wider than
            // maxWidth still gets a line of its own rather than looping.
            if (!line.empty() && widthOf(joined) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            i = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void PopupWidget::draw(sf::RenderTarget& target) {
    // A solid card with an edge: the board never shows through the text.
    const sf::Vector2i p = getScreenPosition();
    // The card is inset by the 2-pixel outline so the edge stays inside the widget's box.
    sf::RectangleShape card({static_cast<float>(width) - 4.f, static_cast<float>(height) - 4.f});
    card.setPosition(static_cast<float>(p.x) + 2.f, static_cast<float>(p.y) + 2.f);
    card.setFillColor(theme::panel);
    card.setOutlineThickness(2.f);
    card.setOutlineColor(theme::panelEdge);
    target.draw(card);
    if (!font || !game || !game->canMeasureText()) return;
    // The message wraps at the card's width; a long one takes a smaller size
    // so that it stays above the buttons.
    const float room = static_cast<float>(height) - kButtonBand - kMargin;
    std::uint32_t size = characterSize;
    std::vector<std::string> lines;
    for (;;) {
        lines = wrapMessage(label, *font, size, static_cast<float>(width) - 2.f * kMargin);
        const float lineHeight = font->getLineSpacing(size);
        // The size drops by 2 until the lines fit or it reaches 12. With height 200, room is 200 -
        // 60 - 20 = 120; at a line spacing of 30, four lines fit and five make it try size 18.
        if (lineHeight * static_cast<float>(lines.size()) <= room || size <= 12) break;
        size -= 2;
    }
    const float lineHeight = font->getLineSpacing(size);
    float y = static_cast<float>(p.y) + kMargin - 4.f;
    for (const std::string& line : lines) {
        message.setFont(*font);
        message.setCharacterSize(size);
        message.setFillColor(theme::text);
        message.setString(sf::String::fromUtf8(line.begin(), line.end()));
        const sf::FloatRect b = message.getLocalBounds();
        // Each line is centred on the card and rounded to whole pixels so the glyphs stay sharp.
        message.setPosition(
            std::round(static_cast<float>(p.x) + static_cast<float>(width) / 2.f - b.width / 2.f),
            std::round(y));
        target.draw(message);
        y += lineHeight;
    }
}

void PopupWidget::close() {
    if (game) game->queueWidgetGroupRemoval(group);
}

void PopupWidget::onChildClicked(Widget& child) {
    (void)child;
    if (okButton) close();
}

} // namespace wirl
