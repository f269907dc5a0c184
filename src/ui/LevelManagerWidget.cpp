#include "LevelManagerWidget.h"

#include "ui/ButtonWidget.h"
#include "ui/LevelEntryWidget.h"
#include "ui/PopupWidgetRenameLevel.h"
#include "ui/Popups.h"
#include "ui/ScrollboxWidget.h"
#include "ui/WidgetRegistry.h"

#include <algorithm>
#include <utility>

namespace wirl {

LevelManagerWidget::LevelManagerWidget(UiHost* game_, std::string group_, Widget* parent_)
    : Widget(game_, 0.f, 0.f, 0, 0, LevelManager, true, TopLeft, std::move(group_), 0, parent_ != nullptr,
             parent_) {
    hoverFade = false;
}

void LevelManagerWidget::onRegistered() {
    if (!game) return;
    const sf::Vector2u size = game->windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    levelList =
        &addWidget<ScrollboxWidget>(*game, W - 250.f, 0.f, 0, 0, ScrollBox, false, group, 0, true, this);
    levelList->orientation = ScrollboxWidget::Vertical;
    levelList->fillColor = sf::Color::Cyan;
    levelList->wheelEnabled = true;
    addChild(levelList);
    levels = game->catalogueEntries();
    for (const CatalogueEntry& entry : levels) {
        auto& row = addWidget<LevelEntryWidget>(*game, group, levelList);
        row.setRecord(entry);
        levelList->addChild(&row);
    }
    auto small = [&](float x, float y, std::uint32_t text) {
        Widget& b = addWidget<ButtonWidget>(*game, x, y, 180, 40, false, TopLeft, group, 0, this);
        b.setLabel(game->text(text), 20, 0);
        b.hoverFade = false;
        addChild(&b);
        return &b;
    };
    loadButton = small(W - 450.f, 320.f, 99);
    moveUpButton = small(W - 450.f, 380.f, 100);
    moveDownButton = small(W - 450.f, 440.f, 101);
    renameButton = small(W - 450.f, 500.f, 102);
    auto large = [&](float x, float y, std::uint32_t text) {
        Widget& b = addWidget<ButtonWidget>(*game, x, y, 280, 100, true, TopLeft, group, 0, this);
        b.setLabel(game->text(text), 30, 0);
        addChild(&b);
        return &b;
    };
    nextButton = large(W / 2.f + 200.f, H / 2.f + 300.f, 41);
    previousButton = large(W / 2.f - 480.f, H / 2.f + 300.f, 42);
}

std::vector<LevelEntryWidget*> LevelManagerWidget::rows() const {
    std::vector<LevelEntryWidget*> out;
    if (!levelList) return out;
    for (Widget* c : levelList->children)
        if (auto* row = dynamic_cast<LevelEntryWidget*>(c)) out.push_back(row);
    return out;
}

void LevelManagerWidget::refreshList() {
    if (!levelList) return;
    std::vector<LevelEntryWidget*> remaining = rows();
    levelList->children.clear();
    while (!remaining.empty()) {
        auto it = std::min_element(remaining.begin(), remaining.end(), [](auto* a, auto* b) {
            return a->getRecord().position < b->getRecord().position;
        });
        levelList->children.push_back(*it);
        remaining.erase(it);
    }
    levelList->relayout();
}

bool LevelManagerWidget::moveSelected(int direction) {
    if (!hasSelection || !selectedRow || levels.empty()) return false;
    const std::int32_t id = selectedRow->getRecord().levelId;
    auto selected = std::find_if(levels.begin(), levels.end(), [&](auto& e) { return e.levelId == id; });
    if (selected == levels.end()) return false;
    const std::uint32_t from = selected->position;
    std::uint32_t last = 0;
    for (const CatalogueEntry& e : levels) last = std::max(last, e.position);
    if ((direction > 0 && from >= last) || (direction < 0 && from == 0)) return false;
    const std::uint32_t to = direction > 0 ? from + 1 : from - 1;
    auto neighbour = std::find_if(levels.begin(), levels.end(), [&](auto& e) { return e.position == to; });
    if (neighbour != levels.end()) neighbour->position = from;
    selected->position = to;
    // Every row takes its level's record again (new caption).
    for (LevelEntryWidget* row : rows()) {
        const std::int32_t rowId = row->getRecord().levelId;
        const auto it =
            std::find_if(levels.begin(), levels.end(), [&](auto& e) { return e.levelId == rowId; });
        if (it != levels.end()) row->setRecord(*it);
    }
    refreshList();
    if (game) game->storeCatalogue(levels);
    return true;
}

void LevelManagerWidget::onChildClicked(Widget& child) {
    Widget::onChildClicked(child);
    if (!game) return;
    if (auto* row = dynamic_cast<LevelEntryWidget*>(&child)) {
        hasSelection = true;
        for (LevelEntryWidget* r : rows()) r->fillColor = sf::Color::Black;
        selectedRow = row;
        row->fillColor = sf::Color::Red;
        return;
    }
    if (&child == loadButton) {
        if (hasSelection && selectedRow) game->loadLevelAtPosition(selectedRow->getRecord().position);
    } else if (&child == nextButton) {
        game->stepLevel(1);
    } else if (&child == previousButton) {
        game->stepLevel(-1);
    } else if (&child == renameButton) {
        if (!hasSelection || !selectedRow) return;
        PopupWidget& popup = makePopup(*game, game->text(102), 3);
        if (auto* rename = dynamic_cast<PopupWidgetRenameLevel*>(&popup))
            rename->levelId = selectedRow->getRecord().levelId;
    } else if (&child == moveDownButton) {
        moveSelected(1);
    } else if (&child == moveUpButton) {
        moveSelected(-1);
    }
}

} // namespace wirl
