/*
 * A 280 x 40 playlist button that draws the playlist's shown name over the base widget and, on
 * mouse event 1 with a host set, asks the host to open and play that playlist.
 */
#include "PlaylistSelectionWidget.h"

#include <utility>

namespace wirl {

PlaylistSelectionWidget::PlaylistSelectionWidget(UiHost* game_, std::string group_, Widget* parent_)
    : Widget(game_, 0.f, 0.f, 280, 40, Button, false, TopLeft, std::move(group_), 0, parent_ != nullptr,
             parent_) {
    characterSize = 20;
}

void PlaylistSelectionWidget::setRecord(const PlaylistInfo& info) {
    playlist = info;
}

void PlaylistSelectionWidget::draw(sf::RenderTarget& target) {
    Widget::draw(target);
    const sf::Vector2i p = getScreenPosition();
    const std::string shown = playlist.shownName();
    const unsigned size = characterSize;
    // The size is forced to 20 for the caption and restored afterwards, so a size set elsewhere
    // never changes how large the name is drawn.
    characterSize = 20;
    drawCaption(target, shown, static_cast<float>(p.x) + 10.f, static_cast<float>(p.y) + 6.f);
    characterSize = size;
}

void PlaylistSelectionWidget::onMouse(std::int32_t event) {
    // Once per click, on the release, as every button of the menus acts.
    if (event == 1 && game) game->openPlaylistAndPlay(playlist);
}

} // namespace wirl
