#include "LevelEntryWidget.h"

#include <utility>

namespace wirl {

LevelEntryWidget::LevelEntryWidget(UiHost* game_, std::string group_, Widget* parent_)
    : Widget(game_, 0.f, 0.f, 250, 40, Label, false, TopLeft, std::move(group_), 0, parent_ != nullptr,
             parent_) {
    fillColor = sf::Color::Black;
    hoverFade = false;
}

void LevelEntryWidget::setRecord(const CatalogueEntry& entry) {
    record = entry;
    setLabel(std::to_string(static_cast<unsigned long long>(entry.position) + 1) + ".) " + entry.name, 20, 1);
}

} // namespace wirl
