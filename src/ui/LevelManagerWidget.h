#pragma once
#include "ui/CatalogueRecords.h"
#include "ui/Widget.h"

#include <string>
#include <vector>

namespace wirl {

class LevelEntryWidget;
class ScrollboxWidget;

// The levels page's manager (kind 9): lists the open playlist's levels and
// loads, reorders and renames them; also steps to the next or previous level.
class LevelManagerWidget : public Widget {
public:
    std::vector<CatalogueEntry> levels;
    Widget* moveDownButton = nullptr;
    Widget* moveUpButton = nullptr;
    Widget* loadButton = nullptr;
    Widget* nextButton = nullptr;
    Widget* previousButton = nullptr;
    Widget* renameButton = nullptr;
    ScrollboxWidget* levelList = nullptr;
    LevelEntryWidget* selectedRow = nullptr;
    bool hasSelection = false;

    LevelManagerWidget(UiHost* game, std::string group, Widget* parent);
    // Makes the list and the buttons (they must follow it in the list).
    void onRegistered() override;
    void onChildClicked(Widget& child) override;
    // Puts the rows back into the list in position order.
    void refreshList();
    // Swaps the selected level with its neighbour (+1 down, -1 up) and
    // writes the playlist. False when nothing moved.
    bool moveSelected(int direction);
    std::vector<LevelEntryWidget*> rows() const;
};

} // namespace wirl
