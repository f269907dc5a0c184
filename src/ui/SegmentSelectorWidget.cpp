#include "SegmentSelectorWidget.h"

#include "board/BoardHost.h"
#include "board/Level.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cmath>

namespace wirl {

SegmentSelectorWidget::SegmentSelectorWidget() {
    cellWidth = 70.f;
    cellHeight = 70.f;
    selectedEntry = 0;
    selectedCategory = 0;
    categories = {0, 1, 2, 3, 4};
    // Not part of the board: never written to the level file, never hit by
    // a click, drawn above everything else.
    saveable = false;
    showIcon = false;
    layer = 100000;
}

SegmentSelectorWidget::~SegmentSelectorWidget() = default;

void SegmentSelectorWidget::setLevel(Level* l) {
    Segment::setLevel(l);
    if (BoardHost* h = host()) paletteShader = h->findShader("whiteShader.frag");
    publishSelection();
}

sf::FloatRect SegmentSelectorWidget::getBodyBounds() {
    return {};
}

std::vector<PaletteEntry> SegmentSelectorWidget::buildEntries(std::int32_t category) {
    switch (category) {
    case 0:
        return {{11, 16, "Defuse Bomb", ""}, {10, 15, "Explosive", ""},
                {12, 17, "Target", ""},      {0, 91, "Cable", ""},
                {1, 92, "Curved Cable", ""}, {26, 31, "Split", ""},
                {2, 2, "And", ""},           {3, 3, "Or", ""},
                {7, 14, "Not", ""},          {8, 4, "XOR", ""},
                {9, 5, "Double Not", ""},    {22, 27, "Equal", ""},
                {21, 26, "If Else", ""},     {5, 8, "Split", ""}};
    case 1:
        return {{36, 37, "Toggle Plate. Keep pressed to fire.", ""},
                {35, 40, "Flip Flop Switch", ""},
                {20, 25, "On / Off Switch", ""},
                {4, 6, "Output Switch", ""},
                {29, 7, "Input Switch", ""},
                {6, 9, "Battery", ""},
                {27, 32, "Flip Flop", ""},
                {18, 24, "Memory", ""}};
    case 2:
        return {{16, 21, "Dyn. Radio", ""}, {17, 22, "Dyn. Receiver", ""},   {13, 18, "Radio", ""},
                {14, 20, "Receiver", ""},   {15, 19, "Radio Disruptor", ""}, {34, 34, "Breaker", ""},
                {28, 33, "Timer", ""}};
    case 3:
        return {{23, 28, "Maze", ""}, {19, 23, "Combination Lock", ""}, {32, 55, "Text", ""}};
    default:
        return {};
    }
}

std::int32_t SegmentSelectorWidget::defaultOffset(std::int32_t category) {
    switch (category) {
    case 0:
        return 3;
    case 3:
        return 1;
    default:
        return 2;
    }
}

PaletteEntry SegmentSelectorWidget::getSelectedEntry() const {
    const std::int32_t category =
        categories.empty() ? 0
                           : categories[static_cast<std::size_t>(std::clamp<std::int32_t>(
                                 selectedCategory, 0, static_cast<std::int32_t>(categories.size()) - 1))];
    const std::vector<PaletteEntry> entries = buildEntries(category);
    const std::int32_t index = selectedEntry + defaultOffset(category);
    // Category 4 has no entries: the first kind (a cable) stands in.
    if (index < 0 || index >= static_cast<std::int32_t>(entries.size())) return {};
    return entries[static_cast<std::size_t>(index)];
}

std::int32_t SegmentSelectorWidget::getSelectedEntryId() const {
    return getSelectedEntry().entryId;
}

void SegmentSelectorWidget::publishSelection() {
    if (level) level->paletteText = getSelectedEntry().name;
}

void SegmentSelectorWidget::scrollEntries(std::int32_t delta) {
    const std::int32_t category =
        categories.empty() ? 0 : categories[static_cast<std::size_t>(selectedCategory)];
    const auto count = static_cast<std::int32_t>(buildEntries(category).size());
    const std::int32_t offset = defaultOffset(category);
    std::int32_t next = std::min(selectedEntry + delta, count - offset - 1);
    next = std::max(next, -offset);
    if (next == selectedEntry) return;
    selectedEntry = next;
    if (BoardHost* h = host()) h->playSound(Sound::EntrySwitch);
    publishSelection();
}

void SegmentSelectorWidget::selectCategory(std::int32_t index) {
    const std::int32_t last = std::max(0, static_cast<std::int32_t>(categories.size()) - 2);
    index = std::clamp(index, 0, last);
    if (index == selectedCategory) return;
    selectedCategory = index;
    if (BoardHost* h = host()) h->playSound(Sound::UnresponsiveClick);
    selectedEntry = 0;
    publishSelection();
}

void SegmentSelectorWidget::trackPointer(float x, float y) {
    const auto ix = static_cast<std::int32_t>(x), iy = static_cast<std::int32_t>(y);
    dragOffset = {ix - dragOrigin.x, iy - dragOrigin.y};
    const auto column = static_cast<std::int32_t>(std::floor(static_cast<float>(dragOffset.x) / cellWidth));
    if (x < static_cast<float>(dragOrigin.x)) dragOrigin.x = ix;
    const auto span = static_cast<std::int32_t>(static_cast<float>(categories.size() + 2) * cellWidth);
    if (x > static_cast<float>(span + dragOrigin.x))
        dragOrigin.x = static_cast<std::int32_t>(x - static_cast<float>(span));
    selectCategory(column);
}

void SegmentSelectorWidget::draw(sf::RenderTarget& target) {
    BoardHost* h = host();
    // Textures and shaders exist only with a window.
    if (!visible || !h || !h->window()) return;
    // Drawn at the default zoom whatever the board's zoom is.
    const sf::View previous = target.getView();
    sf::View view = previous;
    view.setSize(target.getDefaultView().getSize());
    target.setView(view);
    const sf::Vector2f p = target.mapPixelToCoords(anchorPixel, view);

    sf::RectangleShape strip({cellWidth, 3000.f});
    strip.setOrigin(cellWidth / 2.f, 1500.f);
    strip.setPosition(p);
    strip.setFillColor(sf::Color(33, 33, 33, 255));
    target.draw(strip);

    const bool shaderUsable = paletteShader && sf::Shader::isAvailable();
    sf::Sprite sprite;
    for (const std::int32_t c : categories) {
        const bool selected = c == categories[static_cast<std::size_t>(selectedCategory)];
        const float x = static_cast<float>(c - selectedCategory) * cellWidth + p.x;
        const std::vector<PaletteEntry> entries = buildEntries(c);
        const std::int32_t offset = defaultOffset(c);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::int32_t row = static_cast<std::int32_t>(i) - offset - (selected ? selectedEntry : 0);
            const float y = static_cast<float>(row) * cellHeight + p.y;
            if (const sf::Texture* t =
                    h->findTexture(TextureSet::Icons, static_cast<std::uint32_t>(entries[i].iconId))) {
                const sf::Vector2u size = t->getSize();
                sprite.setTexture(*t, true);
                if (size.x > 0 && size.y > 0) {
                    sprite.setOrigin(static_cast<float>(size.x) / 2.f, static_cast<float>(size.y) / 2.f);
                    const float s = std::min(cellWidth / static_cast<float>(size.x),
                                             cellHeight / static_cast<float>(size.y));
                    sprite.setScale(s, s);
                }
            }
            if (!sprite.getTexture()) continue;
            sprite.setPosition(x, y);
            if (selected) {
                sprite.setColor(row == 0 ? sf::Color(255, 255, 255, 255) : sf::Color(255, 255, 255, 205));
                if (shaderUsable) paletteShader->setUniform("invert", 1.f);
            } else {
                sprite.setColor(sf::Color(208, 208, 208, 155));
                if (shaderUsable) paletteShader->setUniform("invert", 0.f);
            }
            if (shaderUsable) {
                paletteShader->setUniform("texture", sf::Shader::CurrentTexture);
                target.draw(sprite, sf::RenderStates(paletteShader));
            } else {
                target.draw(sprite);
            }
            if (selected && row == 0) {
                sf::RectangleShape frame({cellWidth, cellHeight});
                frame.setOrigin(cellWidth / 2.f, cellHeight / 2.f);
                frame.setPosition(x, y);
                frame.setFillColor(sf::Color::Transparent);
                frame.setOutlineColor(sf::Color(255, 20, 13, 255));
                frame.setOutlineThickness(5.f);
                target.draw(frame);
            }
        }
    }
    target.setView(previous);
}

} // namespace wirl
