#pragma once
#include "ui/CatalogueRecords.h"
#include "ui/Widget.h"

#include <SFML/Graphics/Rect.hpp>
#include <cstddef>
#include <string>
#include <vector>

namespace wirl {

class LevelEntryWidget;
class ScrollboxWidget;

// Where the levels page puts its parts, for a window size: the list box
// with its scroll bar at the right of the page's panel, the row buttons
// beside it, the form (name field, create) and the previous and next
// buttons in the space left of them.
struct LevelsPageLayout {
    sf::FloatRect list;      // the rows
    sf::FloatRect scrollBar; // right of the rows
    float buttonsX = 0.f;    // the column of row buttons
    float formCentreX = 0.f; // the form's centre line
    float formTop = 0.f;
    float playlistX = 0.f, playlistY = 0.f; // the line naming the open playlist
    float stepButtonsY = 0.f;
    std::size_t visibleRows = 1;

    static LevelsPageLayout of(sf::Vector2u window);
    static constexpr float kRowHeight = 40.f;
    static constexpr float kListWidth = 420.f;
};

// The levels page's manager (kind 9): lists the open playlist's levels and
// loads, reorders and renames them; also steps to the next or previous
// level. The list keeps one row widget for each line of its box and hands
// them the levels in view, so a playlist of any length opens at once;
// the wheel over the list and the scroll bar beside it move the view.
class LevelManagerWidget : public Widget {
public:
    // The open playlist's levels as the game gave them (catalogue order).
    std::vector<CatalogueEntry> levels;
    // Indices into `levels` in position order: the levels' lines.
    std::vector<std::size_t> order;
    // What the list shows, top to bottom: each level's line (an index into
    // `order`) and, before the first level of each chapter, a heading that
    // names it (the chapter of that level).
    struct ListLine {
        std::size_t level = 0;
        bool heading = false;
    };
    std::vector<ListLine> lines;
    Widget* moveDownButton = nullptr;
    Widget* moveUpButton = nullptr;
    Widget* loadButton = nullptr;
    Widget* nextButton = nullptr;
    Widget* previousButton = nullptr;
    Widget* renameButton = nullptr;
    Widget* playlistLabel = nullptr;
    Widget* scrollBar = nullptr;
    ScrollboxWidget* levelList = nullptr;
    // The row showing the selected level, if it is in view.
    LevelEntryWidget* selectedRow = nullptr;
    // The entry chosen, by its place in the playlist: two levels may share
    // an id, and a row acts on its own entry.
    bool hasSelection = false;
    std::uint32_t selectedPosition = 0;
    // The first line of `lines` in view.
    std::size_t firstLine = 0;
    LevelsPageLayout layout;

    LevelManagerWidget(UiHost* game, std::string group, Widget* parent);
    // Makes the list and the buttons (they must follow it in the list).
    void onRegistered() override;
    void update(float dt) override;
    void onChildClicked(Widget& child) override;
    // Reads the open playlist again (a level was added or renamed) and
    // keeps the selection and the view.
    void reload();
    // Hands the rows the levels from firstLine on, with their marks.
    void refreshList();
    // Moves the view by whole lines (clamped to the list).
    void scrollLines(std::int64_t delta);
    // Puts the level line `line` into view.
    void revealLine(std::size_t line);
    // Swaps the selected level with its neighbour (+1 down, -1 up) and
    // writes the playlist. False when nothing moved.
    bool moveSelected(int direction);
    // The rows that show a level, top to bottom.
    std::vector<LevelEntryWidget*> rows() const;
    // The rows that show a chapter's heading, top to bottom.
    std::vector<LevelEntryWidget*> headings() const;

private:
    std::vector<LevelEntryWidget*> pool_;
    std::int64_t shownCurrent_ = -1;
    void sortLines();
    // Lays out `lines` from `order`, headings and all.
    void buildLines();
    // Where the level line `line` is in `lines` (lines.size() when nowhere).
    std::size_t shownLineOf(std::size_t line) const;
    // The line of the entry at a position (order.size() when none).
    std::size_t lineAt(std::int64_t position) const;
};

} // namespace wirl
