#pragma once
#include "board/Segment.h"

#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace wirl {

// One gate offered by the build-mode palette.
struct PaletteEntry {
    std::int32_t entryId = 0; // the palette code build mode maps to a kind
    std::int32_t iconId = 0;  // id in the icon texture set
    std::string name;
    std::string description;
};

// The build-mode palette: columns of gate icons, one per category, drawn
// with the board at the pixel where it was opened. Sideways pointer motion
// switches the category, the wheel walks the entries of the current one.
// It is a segment so that it lives in the level; it is never saved.
class SegmentSelectorWidget : public Segment {
public:
    float cellWidth = 70.f, cellHeight = 70.f;
    std::int32_t selectedEntry = 0;
    std::int32_t selectedCategory = 0;
    std::vector<std::int32_t> categories;
    sf::Vector2i anchorPixel;
    sf::Vector2i dragOrigin;
    sf::Vector2i dragOffset;
    sf::Shader* paletteShader = nullptr;

    SegmentSelectorWidget();
    ~SegmentSelectorWidget() override;

    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
    void setLevel(Level* level) override;
    sf::FloatRect getBodyBounds() override;

    static std::vector<PaletteEntry> buildEntries(std::int32_t category);
    // Index of a category's default row in its entry list.
    static std::int32_t defaultOffset(std::int32_t category);

    std::int32_t getSelectedEntryId() const;
    PaletteEntry getSelectedEntry() const;
    void scrollEntries(std::int32_t delta);
    void selectCategory(std::int32_t index);
    void trackPointer(float x, float y);

    // Where the palette is drawn in a window: the chosen column's default
    // row at `origin` (the anchor, moved just enough that every column fits
    // above the information bar), cells of `cell` pixels.
    struct Layout {
        sf::Vector2f origin;
        float cell = 70.f;
        std::int32_t minRow = 0, maxRow = 0, columns = 0;
    };
    Layout layoutFor(sf::Vector2u window, sf::Vector2i anchor) const;
    // Where the last frame drew the chosen piece's name, the plate of
    // columns and the name of the piece under the pointer (interface units;
    // the last empty when the pointer is over none).
    sf::FloatRect nameBox, plateBox, hoverBox;
    std::string hoverName;
    // Opens at a column and row (the last piece picked); the pointer's
    // sideways motion goes on from that column.
    void openAt(std::int32_t category, std::int32_t entry);
    static constexpr float kBarHeight = 90.f;
    static constexpr float kMargin = 4.f;

private:
    // A name on a dark label at (x, y), the box it took.
    sf::FloatRect drawName(sf::RenderTarget& target, const std::string& name, float x, float y, bool left,
                           sf::Vector2u units);
    // Puts the selected entry's name where the information bar shows it.
    void publishSelection();
};

} // namespace wirl
