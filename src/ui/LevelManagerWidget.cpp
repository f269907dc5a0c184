/*
 * Builds and runs the levels page. The open playlist's entries are sorted by position into
 * `order`, then expanded with chapter headings into `lines`. A fixed pool of row widgets, one per
 * visible row, is refilled from `firstLine` on by refreshList. Each view change goes through
 * scrollLines, which clamps `firstLine` and then refreshes, so the rows, their markers and the
 * buttons' disabled states are recomputed together; the wheel over the list box and the scroll bar
 * both end there. The selection is held as a playlist position, not a row, so it outlasts
 * scrolling, reloading and reordering.
 */
#include "LevelManagerWidget.h"

#include "base/TextIds.h"
#include "ui/ButtonWidget.h"
#include "ui/LabelWidget.h"
#include "ui/LevelEntryWidget.h"
#include "ui/MenuWidget.h"
#include "ui/PopupWidgetRenameLevel.h"
#include "ui/Popups.h"
#include "ui/ScrollboxWidget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace wirl {

namespace {

constexpr std::int64_t kLinesPerNotch = 3;

// The list's box: the wheel over it moves the manager's view.
class LevelListBox : public ScrollboxWidget {
public:
    // Set by the manager in onRegistered; until then a wheel over the box does nothing.
    std::function<void(std::int32_t)> onScroll;
    LevelListBox(UiHost* game_, float x_, float y_, std::string group_, Widget* parent_)
        : ScrollboxWidget(game_, x_, y_, 0, 0, ScrollBox, false, std::move(group_), 0, true, parent_) {
        orientation = Vertical;
        hoverFade = false;
    }
    // Replaces the box's own scrolling: the rows never move, the manager just refills them from
    // another first line.
    void scroll(std::int32_t delta) override {
        if (onScroll) onScroll(delta);
    }
};

// The scroll bar beside the list: pressing it or dragging along it moves
// the view to that point of the list.
class LevelScrollBar : public Widget {
public:
    LevelManagerWidget* manager = nullptr;
    LevelScrollBar(UiHost* game_, sf::FloatRect r, std::string group_, LevelManagerWidget* owner)
        : Widget(game_, r.left, r.top, static_cast<std::int32_t>(r.width),
                 static_cast<std::int32_t>(r.height), ScrollBox, true, TopLeft, std::move(group_), 0, true,
                 owner),
          manager(owner) {
        hoverFade = false;
        wheelEnabled = true;
    }
    // Event 0 starts a press and event 1 ends it; every event, the release included, also seeks,
    // so a plain click jumps the view to the pointer.
    void onMouse(std::int32_t event) override {
        if (event == 0) pressed = true;
        seek();
        if (event == 1) pressed = false;
    }
    void onWheel(std::int32_t delta) override {
        if (manager) manager->scrollLines(-delta * kLinesPerNotch);
    }
    // Seeking again each frame while the press lasts and the button is held is what makes dragging
    // along the bar move the view.
    void update(float dt) override {
        Widget::update(dt);
        if (pressed && game && game->leftButtonHeld()) seek();
    }
    // The thumb's size and offset come from pixel heights: all lines, the visible rows, and the
    // lines above the view.
    void draw(sf::RenderTarget& target) override {
        if (!manager) return;
        const float row = LevelsPageLayout::kRowHeight;
        const auto total = static_cast<float>(manager->lines.size()) * row;
        const auto visible = static_cast<float>(manager->layout.visibleRows) * row;
        const sf::Vector2i p = getScreenPosition();
        ScrollboxWidget::drawScrollBar(target,
                                       {static_cast<float>(p.x), static_cast<float>(p.y),
                                        static_cast<float>(width), static_cast<float>(height)},
                                       total, visible, static_cast<float>(manager->firstLine) * row);
    }

private:
    // Maps the pointer's height along the bar onto the scrollable range of first lines. Example:
    // 50 lines, 10 shown, pointer a quarter down gives round(0.25 × 40) = 10; with firstLine 3
    // this scrolls by 7.
    void seek() {
        if (!manager || !game || height <= 0) return;
        const std::size_t lines = manager->lines.size(), shown = manager->layout.visibleRows;
        // Everything already fits, and lines - shown below would underflow.
        if (lines <= shown) return;
        const float share = std::clamp(static_cast<float>(game->pointer().y - getScreenPosition().y) /
                                           static_cast<float>(height),
                                       0.f, 1.f);
        const auto target = static_cast<std::size_t>(std::lround(share * static_cast<float>(lines - shown)));
        manager->scrollLines(static_cast<std::int64_t>(target) -
                             static_cast<std::int64_t>(manager->firstLine));
    }
};

} // namespace

// The list holds as many whole rows of kRowHeight as fit between the header strip and the panel's
// bottom margin, at least one. Example: a 720-high window gives a panel from 20 to 610, so top
// 150, bottom 586, floor(436 / 40) = 10 rows and a list 400 high.
LevelsPageLayout LevelsPageLayout::of(sf::Vector2u window) {
    LevelsPageLayout l;
    const sf::FloatRect panel = MenuWidget::pagePanel(window);
    const float right = panel.left + panel.width - 24.f;
    const float top = panel.top + 130.f, bottom = panel.top + panel.height - 24.f;
    const float rows = std::max(1.f, std::floor((bottom - top) / kRowHeight));
    l.visibleRows = static_cast<std::size_t>(rows);
    // From the right: the scroll bar, a 6 pixel gap, the list, then 24 pixels and the 180 wide
    // button column; the form gets the space left of that.
    const float barX = right - ScrollboxWidget::kScrollBarWidth;
    l.list = {barX - 6.f - kListWidth, top, kListWidth, rows * kRowHeight};
    l.scrollBar = {barX, top, ScrollboxWidget::kScrollBarWidth, rows * kRowHeight};
    l.buttonsX = l.list.left - 24.f - 180.f;
    const float formLeft = panel.left + 24.f, formRight = l.buttonsX - 24.f;
    l.formCentreX = std::round((formLeft + formRight) / 2.f);
    l.formTop = top;
    l.playlistX = panel.left + 24.f;
    l.playlistY = panel.top + 84.f;
    l.stepButtonsY = bottom - 80.f;
    return l;
}

LevelManagerWidget::LevelManagerWidget(UiHost* game_, std::string group_, Widget* parent_)
    : Widget(game_, 0.f, 0.f, 0, 0, LevelManager, true, TopLeft, std::move(group_), 0, parent_ != nullptr,
             parent_) {
    hoverFade = false;
}

void LevelManagerWidget::onRegistered() {
    if (!game) return;
    layout = LevelsPageLayout::of(game->windowSize());
    const std::string playlist = game->openPlaylistTitle();
    auto& name = addWidget<LabelWidget>(*game, layout.playlistX, layout.playlistY, 0, 0, true, TopLeft, group,
                                        game->text(textid::kPlaylist) + ": " + playlist, 24, this);
    playlistLabel = &name;
    addChild(&name);
    auto& box = addWidget<LevelListBox>(*game, layout.list.left, layout.list.top, group, this);
    box.onScroll = [this](std::int32_t delta) { scrollLines(-delta * kLinesPerNotch); };
    levelList = &box;
    addChild(levelList);
    // One row widget per visible row, as children of the list box; refreshList reuses them for
    // whatever lines are in view.
    for (std::size_t i = 0; i < layout.visibleRows; ++i) {
        auto& row = addWidget<LevelEntryWidget>(*game, group, levelList);
        row.width = static_cast<std::int32_t>(layout.list.width);
        levelList->addChild(&row);
        pool_.push_back(&row);
    }
    scrollBar = &addWidget<LevelScrollBar>(*game, layout.scrollBar, group, this);
    addChild(scrollBar);
    // Row buttons are 40 high and stack 60 pixels apart from the list's top.
    auto small = [&](float y, std::uint32_t text) {
        Widget& b =
            addWidget<ButtonWidget>(*game, layout.buttonsX, y, 180, 40, false, TopLeft, group, 0, this);
        b.setLabel(game->text(text), 20, 0);
        b.clickable = true;
        b.fillColor = theme::button;
        b.maxAlpha = 255.f;
        b.hoverFade = false;
        addChild(&b);
        return &b;
    };
    loadButton = small(layout.list.top, textid::kLoadLevel);
    moveUpButton = small(layout.list.top + 60.f, textid::kMoveUp);
    moveDownButton = small(layout.list.top + 120.f, textid::kMoveDown);
    renameButton = small(layout.list.top + 180.f, textid::kRename);
    auto large = [&](float x, std::uint32_t text) {
        Widget& b =
            addWidget<ButtonWidget>(*game, x, layout.stepButtonsY, 240, 80, true, TopLeft, group, 0, this);
        b.setLabel(game->text(text), 24, 0);
        b.clickable = true;
        b.fillColor = theme::button;
        b.maxAlpha = 255.f;
        b.hoverFade = false;
        addChild(&b);
        return &b;
    };
    // The 240 wide step buttons sit 250 left of and 10 right of the form's centre, which leaves a
    // 20 pixel gap centred on it.
    previousButton = large(layout.formCentreX - 250.f, textid::kControlPreviousLevel);
    nextButton = large(layout.formCentreX + 10.f, textid::kControlNextLevel);
    reload();
    // The level being played is in view when the page opens.
    if (const std::size_t line = lineAt(game->currentLevelPosition()); line < order.size()) {
        const std::size_t half = layout.visibleRows / 2;
        firstLine = 0;
        const std::size_t shownLine = shownLineOf(line);
        scrollLines(static_cast<std::int64_t>(shownLine > half ? shownLine - half : 0));
    }
}

// Levels with equal positions keep their catalogue order because the sort is stable; the lines are
// rebuilt afterwards because headings depend on the order.
void LevelManagerWidget::sortLines() {
    order.resize(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto byPosition = [this](std::size_t a, std::size_t b) {
        return levels[a].position < levels[b].position;
    };
    // A playlist is kept in position order: checking that is linear.
    if (!std::is_sorted(order.begin(), order.end(), byPosition))
        std::stable_sort(order.begin(), order.end(), byPosition);
    buildLines();
}

void LevelManagerWidget::buildLines() {
    lines.clear();
    lines.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string& chapter = levels[order[i]].chapter;
        // A heading goes before each level whose non-empty chapter differs from the previous
        // level's. Example: chapters A, A, none, B give heading(0), 0, 1, 2, heading(3), 3; a
        // heading keeps its level's line so refreshList can read the chapter name.
        if (!chapter.empty() && (i == 0 || levels[order[i - 1]].chapter != chapter))
            lines.push_back({i, true});
        lines.push_back({i, false});
    }
}

// The search starts at index `line` because headings only push a level further down; a line that
// is no level gives lines.size().
std::size_t LevelManagerWidget::shownLineOf(std::size_t line) const {
    // Each level line is at most one heading per level further down.
    for (std::size_t i = std::min(line, lines.size()); i < lines.size(); ++i)
        if (!lines[i].heading && lines[i].level == line) return i;
    return lines.size();
}

// Linear search in position order: the first match wins, and a negative position, as when no level
// is current, gives order.size().
std::size_t LevelManagerWidget::lineAt(std::int64_t position) const {
    if (position < 0) return order.size();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (levels[order[i]].position == static_cast<std::uint64_t>(position)) return i;
    return order.size();
}

void LevelManagerWidget::reload() {
    if (!game) return;
    levels = game->catalogueEntries();
    sortLines();
    // The selection is dropped when no entry holds its position any longer.
    if (hasSelection && lineAt(selectedPosition) >= order.size()) hasSelection = false;
    // A zero scroll clamps firstLine to the new line count and refills the rows.
    scrollLines(0);
}

// Example: 25 lines and 10 rows give last 15; firstLine 12 plus 5 stops at 15, and firstLine 2
// minus 6 stops at 0.
void LevelManagerWidget::scrollLines(std::int64_t delta) {
    const std::size_t shown = layout.visibleRows;
    const std::size_t last = lines.size() > shown ? lines.size() - shown : 0;
    const std::int64_t next = static_cast<std::int64_t>(firstLine) + delta;
    firstLine = next < 0 ? 0 : std::min(static_cast<std::size_t>(next), last);
    refreshList();
}

void LevelManagerWidget::revealLine(std::size_t levelLine) {
    const std::size_t line = shownLineOf(levelLine);
    if (line < firstLine)
        scrollLines(static_cast<std::int64_t>(line) - static_cast<std::int64_t>(firstLine));
    else if (line >= firstLine + layout.visibleRows)
        scrollLines(static_cast<std::int64_t>(line + 1 - layout.visibleRows) -
                    static_cast<std::int64_t>(firstLine));
    else
        refreshList();
}

void LevelManagerWidget::refreshList() {
    // selectedRow is found again below; the current position is cached so update can tell when
    // another level was loaded.
    selectedRow = nullptr;
    shownCurrent_ = game ? game->currentLevelPosition() : -1;
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        LevelEntryWidget* row = pool_[i];
        const std::size_t line = firstLine + i;
        // Rows past the last line are hidden when the list is shorter than the view.
        row->hidden = line >= lines.size();
        if (row->hidden) continue;
        const CatalogueEntry& entry = levels[order[lines[line].level]];
        if (lines[line].heading) {
            row->setHeading(entry.chapter);
            continue;
        }
        row->setRecord(entry);
        row->solved = game && game->levelSolved(entry.levelId);
        row->proven = game && game->levelProven(entry.fileName());
        row->current = static_cast<std::int64_t>(entry.position) == shownCurrent_;
        row->selected = hasSelection && entry.position == selectedPosition;
        if (row->selected) selectedRow = row;
    }
    // A button that cannot act now is disabled: nothing selected, the ends
    // of the list, a playlist the player cannot change.
    const std::size_t line = hasSelection ? lineAt(selectedPosition) : order.size();
    const bool selected = line < order.size();
    const bool editable = game && game->playlistEditable();
    const std::size_t current = lineAt(shownCurrent_);
    const auto able = [](Widget* b, bool can) {
        if (b) b->disabled = !can;
    };
    able(loadButton, selected);
    able(moveUpButton, selected && editable && line > 0);
    able(moveDownButton, selected && editable && line + 1 < order.size());
    able(renameButton, selected && editable);
    // With no current level, current is order.size(), which disables both step buttons.
    able(previousButton, current < order.size() && current > 0);
    able(nextButton, current + 1 < order.size());
}

std::vector<LevelEntryWidget*> LevelManagerWidget::rows() const {
    std::vector<LevelEntryWidget*> out;
    for (LevelEntryWidget* row : pool_)
        if (!row->hidden && !row->isHeading()) out.push_back(row);
    return out;
}

std::vector<LevelEntryWidget*> LevelManagerWidget::headings() const {
    std::vector<LevelEntryWidget*> out;
    for (LevelEntryWidget* row : pool_)
        if (!row->hidden && row->isHeading()) out.push_back(row);
    return out;
}

void LevelManagerWidget::update(float dt) {
    Widget::update(dt);
    // Loading another level moves the marker at once.
    if (game && game->currentLevelPosition() != shownCurrent_) refreshList();
}

bool LevelManagerWidget::moveSelected(int direction) {
    if (!hasSelection || levels.empty()) return false;
    const std::size_t line = lineAt(selectedPosition);
    if (line >= order.size()) return false;
    if ((direction > 0 && line + 1 >= order.size()) || (direction < 0 && line == 0)) return false;
    const std::size_t other = direction > 0 ? line + 1 : line - 1;
    // Swapping the positions together with the order slots keeps `order` sorted by position
    // without a new sort; headings are rebuilt because a chapter boundary may have moved.
    std::swap(levels[order[line]].position, levels[order[other]].position);
    std::swap(order[line], order[other]);
    buildLines();
    // The selection moves with its level.
    selectedPosition = levels[order[other]].position;
    // Stored first: the played level's new place shows with the move.
    if (game) game->storeCatalogue(levels);
    revealLine(other);
    return true;
}

void LevelManagerWidget::onChildClicked(Widget& child) {
    Widget::onChildClicked(child);
    if (!game) return;
    // A row click selects its entry by position; heading rows cannot be selected.
    if (auto* row = dynamic_cast<LevelEntryWidget*>(&child)) {
        if (row->isHeading()) return;
        hasSelection = true;
        selectedPosition = row->getRecord().position;
        refreshList();
        return;
    }
    const std::size_t line = hasSelection ? lineAt(selectedPosition) : order.size();
    const bool selected = line < order.size();
    if (&child == loadButton) {
        if (selected) game->loadLevelAtPosition(levels[order[line]].position);
    } else if (&child == nextButton) {
        game->stepLevel(1);
    } else if (&child == previousButton) {
        game->stepLevel(-1);
    } else if (&child == renameButton) {
        if (!selected) return;
        // Pop-up kind 3; the chosen position is handed over only when the pop-up really is a
        // rename pop-up.
        PopupWidget& popup = makePopup(*game, game->text(textid::kRename), 3);
        if (auto* rename = dynamic_cast<PopupWidgetRenameLevel*>(&popup)) rename->position = selectedPosition;
    } else if (&child == moveDownButton) {
        moveSelected(1);
    } else if (&child == moveUpButton) {
        moveSelected(-1);
    }
}

} // namespace wirl
