/*
 * A palette of segment kinds drawn over the board. Each category is a column of icons built from
 * SegmentFactory, and the choice is a category index plus a row relative to that column's default
 * row. scrollEntries, selectCategory, openAt and trackPointer move the choice, and
 * publishSelection writes the chosen name into the level when it changes. draw fits the columns
 * into the window through layoutFor, draws the plate, icons and frame, and records plateBox,
 * nameBox and hoverBox from drawName. buildEntries builds a fresh list from the factory on each
 * call.
 */
#include "SegmentSelectorWidget.h"

#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"
#include "ui/Theme.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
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
    // The shader is looked up per level; draw falls back to plain sprites when the shader is
    // missing or shaders are unavailable.
    if (BoardHost* h = host()) paletteShader = h->findShader("whiteShader.frag");
    // Publishes at once, so the level's palette text names the default piece from the start.
    publishSelection();
}

sf::FloatRect SegmentSelectorWidget::getBodyBounds() {
    // An empty body, so the selector covers no part of the board.
    return {};
}

std::vector<PaletteEntry> SegmentSelectorWidget::buildEntries(std::int32_t category) {
    // Each kind's registration names its pieces, their column and row.
    std::vector<PaletteEntry> entries;
    for (const SegmentFactory::PalettePiece& piece : SegmentFactory::instance().paletteColumn(category))
        entries.push_back(
            {piece.slot->entry, static_cast<std::int32_t>(piece.slot->icon), piece.slot->name, ""});
    return entries;
}

std::int32_t SegmentSelectorWidget::defaultOffset(std::int32_t category) {
    // The row a column opens at: the cable among the basics, the lock among
    // the puzzles, the third row elsewhere.
    switch (category) {
    case kPaletteBasics:
        return 3;
    case kPalettePuzzles:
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
    // Rows are counted from the default row: in the basics column, selectedEntry 0 is index 3 and
    // -3 is index 0.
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
    // Keeps the index inside the column. With 6 pieces and offset 3, selectedEntry stays within -3
    // to 2; an empty column pins it at -offset.
    std::int32_t next = std::min(selectedEntry + delta, count - offset - 1);
    next = std::max(next, -offset);
    // No sound plays and nothing is published when the end of the column stops the move.
    if (next == selectedEntry) return;
    selectedEntry = next;
    if (BoardHost* h = host()) h->playSound(Sound::EntrySwitch);
    publishSelection();
}

void SegmentSelectorWidget::selectCategory(std::int32_t index) {
    // The highest index allowed is two below the category count, which is 3 for the five
    // categories the constructor sets, and never below 0.
    const std::int32_t last = std::max(0, static_cast<std::int32_t>(categories.size()) - 2);
    index = std::clamp(index, 0, last);
    if (index == selectedCategory) return;
    selectedCategory = index;
    if (BoardHost* h = host()) h->playSound(Sound::UnresponsiveClick);
    // A new column opens at its default row.
    selectedEntry = 0;
    publishSelection();
}

void SegmentSelectorWidget::openAt(std::int32_t category, std::int32_t entry) {
    const std::int32_t last = std::max(0, static_cast<std::int32_t>(categories.size()) - 2);
    selectedCategory = std::clamp(category, 0, last);
    const std::int32_t column =
        categories.empty() ? 0 : categories[static_cast<std::size_t>(selectedCategory)];
    const auto count = static_cast<std::int32_t>(buildEntries(column).size());
    const std::int32_t offset = defaultOffset(column);
    // The upper bound is raised to -offset for an empty column, which keeps std::clamp's low bound
    // no greater than its high one.
    selectedEntry = std::clamp(entry, -offset, std::max(-offset, count - offset - 1));
    // The pointer stands in the middle of that column.
    dragOrigin.x =
        anchorPixel.x - static_cast<std::int32_t>((static_cast<float>(selectedCategory) + 0.5f) * cellWidth);
    publishSelection();
}

void SegmentSelectorWidget::trackPointer(float x, float y) {
    const auto ix = static_cast<std::int32_t>(x), iy = static_cast<std::int32_t>(y);
    dragOffset = {ix - dragOrigin.x, iy - dragOrigin.y};
    // The column is taken before the origin moves, and selectCategory clamps a negative column to
    // 0.
    const auto column = static_cast<std::int32_t>(std::floor(static_cast<float>(dragOffset.x) / cellWidth));
    // The origin follows the pointer past its left end, so turning back to the right counts
    // columns from there at once.
    if (x < static_cast<float>(dragOrigin.x)) dragOrigin.x = ix;
    const auto span = static_cast<std::int32_t>(static_cast<float>(categories.size() + 2) * cellWidth);
    // Past (categories + 2) cells to the right, the origin is dragged along so it stays that span
    // behind the pointer.
    if (x > static_cast<float>(span + dragOrigin.x))
        dragOrigin.x = static_cast<std::int32_t>(x - static_cast<float>(span));
    selectCategory(column);
}

SegmentSelectorWidget::Layout SegmentSelectorWidget::layoutFor(sf::Vector2u window,
                                                               sf::Vector2i anchor) const {
    Layout l;
    // Every column keeps its rows; the frame moves over them. The rows of
    // all columns together must fit above the information bar.
    std::int32_t minRow = 0, maxRow = 0, columns = 0;
    for (const std::int32_t c : categories) {
        const auto count = static_cast<std::int32_t>(buildEntries(c).size());
        // Empty columns add neither a column nor rows.
        if (count == 0) continue;
        ++columns;
        minRow = std::min(minRow, -defaultOffset(c));
        // minRow is the topmost row of any column and maxRow the bottommost; with offsets 3, 1 and
        // 2 among the filled columns, minRow is -3.
        maxRow = std::max(maxRow, count - 1 - defaultOffset(c));
    }
    const float top = kMargin, bottom = static_cast<float>(window.y) - kBarHeight - kMargin;
    const auto rows = static_cast<float>(maxRow - minRow + 1);
    // The cell shrinks so all rows fit between the margins, staying between 16 and cellWidth: 9
    // rows in 540 units give 60.
    l.cell = std::max(16.f, std::min(cellWidth, std::floor((bottom - top) / rows)));
    const float half = l.cell / 2.f;
    // Keeps the top row inside the top margin and the bottom row above the bar. std::max keeps the
    // bounds in order when the rows cannot fit, and the top edge then wins.
    l.origin.y = std::clamp(static_cast<float>(anchor.y), top + static_cast<float>(-minRow) * l.cell + half,
                            std::max(top + static_cast<float>(-minRow) * l.cell + half,
                                     bottom - static_cast<float>(maxRow) * l.cell - half));
    const auto left = static_cast<float>(selectedCategory),
               right = static_cast<float>(columns - 1 - selectedCategory);
    const float W = static_cast<float>(window.x);
    // The same rule for x, counting the columns left and right of the chosen one, which sits at
    // origin.x.
    l.origin.x = std::clamp(static_cast<float>(anchor.x), kMargin + left * l.cell + half,
                            std::max(kMargin + left * l.cell + half, W - kMargin - right * l.cell - half));
    l.minRow = minRow;
    l.maxRow = maxRow;
    l.columns = columns;
    return l;
}

void SegmentSelectorWidget::draw(sf::RenderTarget& target) {
    BoardHost* h = host();
    // Textures and shaders exist only with a window.
    if (!visible || !h || !h->window()) return;
    // Drawn in window pixels whatever the board's zoom is.
    const sf::View previous = target.getView();
    const sf::View ui = h->interfaceView(target);
    target.setView(ui);
    const sf::Vector2u units(static_cast<unsigned>(ui.getSize().x), static_cast<unsigned>(ui.getSize().y));
    // Converts window pixels to view units: the anchor and the mouse come in pixels, while the
    // layout works in units.
    const float perPixel = ui.getSize().x / static_cast<float>(std::max(1u, target.getSize().x));
    const sf::Vector2i anchor(static_cast<int>(static_cast<float>(anchorPixel.x) * perPixel),
                              static_cast<int>(static_cast<float>(anchorPixel.y) * perPixel));
    const Layout l = layoutFor(units, anchor);
    const sf::Vector2f p = l.origin;
    const float cell = l.cell, half = cell / 2.f;

    // One dark plate under all columns, the chosen column a shade lighter.
    const float plateLeft = p.x - static_cast<float>(selectedCategory) * cell - half;
    const float plateTop = p.y + static_cast<float>(l.minRow) * cell - half;
    const float plateWidth = static_cast<float>(l.columns) * cell;
    const float plateHeight = static_cast<float>(l.maxRow - l.minRow + 1) * cell;
    // Checked once per frame; the plate and strip colours follow it so the icons stay readable
    // either way.
    const bool shaderUsable = paletteShader && sf::Shader::isAvailable();
    sf::RectangleShape plate({plateWidth, plateHeight});
    plate.setPosition(plateLeft, plateTop);
    // Without the shader the icons keep their dark lines: a light plate.
    plate.setFillColor(shaderUsable ? theme::tileColumn : sf::Color(215, 217, 222));
    plate.setOutlineThickness(2.f);
    plate.setOutlineColor(theme::panelEdge);
    target.draw(plate);
    sf::RectangleShape strip({cell, plateHeight});
    strip.setPosition(p.x - half, plateTop);
    strip.setFillColor(shaderUsable ? theme::button : sf::Color(240, 241, 244));
    target.draw(strip);

    sf::Sprite sprite;
    sf::Vector2f framePosition = p;
    for (const std::int32_t c : categories) {
        const bool selected = c == categories[static_cast<std::size_t>(selectedCategory)];
        // A column's x comes from its category value relative to the chosen index.
        const float x = static_cast<float>(c - selectedCategory) * cell + p.x;
        const std::vector<PaletteEntry> entries = buildEntries(c);
        const std::int32_t offset = defaultOffset(c);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::int32_t row = static_cast<std::int32_t>(i) - offset;
            const float y = static_cast<float>(row) * cell + p.y;
            const bool chosen = selected && row == selectedEntry;
            // Set before the texture check, so the frame still marks a chosen piece whose icon is
            // missing; with nothing chosen it stays at the layout origin.
            if (chosen) framePosition = {x, y};
            const sf::Texture* t =
                h->findTexture(TextureSet::Icons, static_cast<std::uint32_t>(entries[i].iconId));
            if (!t || t->getSize().x == 0 || t->getSize().y == 0) continue;
            const sf::Vector2u size = t->getSize();
            sprite.setTexture(*t, true);
            sprite.setOrigin(static_cast<float>(size.x) / 2.f, static_cast<float>(size.y) / 2.f);
            // Fits the icon to 90% of the cell on its longer side; the centred origin keeps it in
            // the middle of the cell.
            const float s =
                0.9f * std::min(cell / static_cast<float>(size.x), cell / static_cast<float>(size.y));
            sprite.setScale(s, s);
            sprite.setPosition(x, y);
            // Light icons on the dark plate; the other columns a little dimmer.
            sprite.setColor(selected ? sf::Color(255, 255, 255, 255) : sf::Color(255, 255, 255, 200));
            if (shaderUsable) {
                paletteShader->setUniform("invert", 1.f);
                paletteShader->setUniform("texture", sf::Shader::CurrentTexture);
                target.draw(sprite, sf::RenderStates(paletteShader));
            } else {
                target.draw(sprite);
            }
        }
    }
    sf::RectangleShape frame({cell, cell});
    frame.setOrigin(half, half);
    frame.setPosition(framePosition);
    frame.setFillColor(sf::Color::Transparent);
    frame.setOutlineColor(theme::focusEdge);
    frame.setOutlineThickness(4.f);
    target.draw(frame);

    // Saved before drawName, which places the labels using plateBox.width.
    plateBox = {plateLeft, plateTop, plateWidth, plateHeight};
    // The chosen piece's name beside the plate, on its own dark label; the
    // piece under the pointer is named on the other side.
    nameBox = drawName(target, getSelectedEntry().name, plateLeft - 8.f, framePosition.y, true, units);
    hoverName.clear();
    hoverBox = {};
    const sf::Vector2i mouse = h->mousePixel();
    const sf::Vector2f m(static_cast<float>(mouse.x) * perPixel, static_cast<float>(mouse.y) * perPixel);
    for (std::size_t k = 0; k < categories.size(); ++k) {
        const std::int32_t c = categories[k];
        const float x = static_cast<float>(c - selectedCategory) * cell + p.x;
        if (m.x < x - half || m.x >= x + half) continue;
        const std::vector<PaletteEntry> entries = buildEntries(c);
        // The row comes from the pointer's y: with cell 60 and the pointer 100 units below the
        // origin, floor((100 + 30) / 60) = 2.
        const auto row = static_cast<std::int32_t>(std::floor((m.y - p.y + half) / cell));
        const std::int32_t index = row + defaultOffset(c);
        // Only the first column under the pointer is checked; a row outside that column names
        // nothing.
        if (index < 0 || index >= static_cast<std::int32_t>(entries.size())) break;
        hoverName = entries[static_cast<std::size_t>(index)].name;
        // The chosen piece is already named on the left, so it gets no second label.
        if (hoverName == getSelectedEntry().name && static_cast<std::int32_t>(k) == selectedCategory &&
            row == selectedEntry)
            hoverName.clear();
        else
            hoverBox = drawName(target, hoverName, plateLeft + plateWidth + 8.f,
                                static_cast<float>(row) * cell + p.y, false, units);
        break;
    }
    target.setView(previous);
}

sf::FloatRect SegmentSelectorWidget::drawName(sf::RenderTarget& target, const std::string& name, float x,
                                              float y, bool left, sf::Vector2u units) {
    BoardHost* h = host();
    const sf::Font* font = h ? h->findFont("anke.otf") : nullptr;
    if (!font || name.empty()) return {};
    sf::Text caption(sf::String::fromUtf8(name.begin(), name.end()), *font, 20);
    caption.setFillColor(theme::text);
    const sf::FloatRect b = caption.getLocalBounds();
    const float boxWidth = b.width + 24.f, boxHeight = 36.f;
    const float plateWidth = plateBox.width;
    // On its side of the plate, or the other where the window ends.
    float boxX = left ? x - boxWidth : x;
    // With x = plateLeft - 8, the fallback x + plateWidth + 16 lands at plateRight + 8, mirroring
    // the left gap; the right-side fallback mirrors it the other way.
    if (left && boxX < kMargin) boxX = x + plateWidth + 16.f;
    if (!left && boxX + boxWidth > static_cast<float>(units.x) - kMargin)
        boxX = x - plateWidth - 16.f - boxWidth;
    // The box is centred on the row, then kept between the top margin and the information bar.
    const float boxY = std::clamp(y - boxHeight / 2.f, kMargin,
                                  static_cast<float>(units.y) - kBarHeight - kMargin - boxHeight);
    sf::RectangleShape box({boxWidth, boxHeight});
    box.setPosition(std::round(boxX), std::round(boxY));
    box.setFillColor(theme::panel);
    box.setOutlineThickness(2.f);
    box.setOutlineColor(theme::panelEdge);
    target.draw(box);
    // Offset by b.left, since the text's local bounds do not start at 0, and rounded so the glyphs
    // stay sharp.
    caption.setPosition(std::round(boxX + 12.f - b.left), std::round(boxY + (boxHeight - 20.f) / 2.f - 4.f));
    target.draw(caption);
    return {std::round(boxX), std::round(boxY), boxWidth, boxHeight};
}

} // namespace wirl
