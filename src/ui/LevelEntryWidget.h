#pragma once
#include "ui/CatalogueRecords.h"
#include "ui/Widget.h"

#include <string>

namespace wirl {

// One row of the level manager's list (a plain label, kind 8), showing a
// level's place and name, a tick when it was solved and a marker when it
// is the level being played. The list keeps a few rows and hands them the
// levels that are in view.
class LevelEntryWidget : public Widget {
public:
    CatalogueEntry record;
    bool solved = false;
    // Its author has won it since its last edit (a gold bar at the left).
    bool proven = false;
    bool current = false;
    bool selected = false;

    LevelEntryWidget(UiHost* game, std::string group, Widget* parent);
    // Stores the record; the caption becomes "<position + 1>.) <name>".
    void setRecord(const CatalogueEntry& entry);
    // Makes the row a chapter's heading: its name, no level, no markers.
    void setHeading(const std::string& chapter);
    bool isHeading() const { return heading_; }
    const CatalogueEntry& getRecord() const { return record; }
    void draw(sf::RenderTarget& target) override;

    // Room for the markers left and right of the caption.
    static constexpr std::int32_t kMarkerWidth = 28;

private:
    bool heading_ = false;
};

} // namespace wirl
