#pragma once
#include "ui/CatalogueRecords.h"
#include "ui/Widget.h"

#include <string>

namespace wirl {

// One row of the level manager's list (a plain label, kind 8), showing a
// level's place and name.
class LevelEntryWidget : public Widget {
public:
    CatalogueEntry record;

    LevelEntryWidget(UiHost* game, std::string group, Widget* parent);
    // Stores the record; the caption becomes "<position + 1>.) <name>".
    void setRecord(const CatalogueEntry& entry);
    const CatalogueEntry& getRecord() const { return record; }
};

} // namespace wirl
