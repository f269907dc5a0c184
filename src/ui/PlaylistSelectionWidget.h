#pragma once
#include "ui/CatalogueRecords.h"
#include "ui/Widget.h"

#include <string>

namespace wirl {

// One playlist in a column of the playlists page, shown by its name (a
// shared one by its title); a click opens the playlist where the player got
// to.
class PlaylistSelectionWidget : public Widget {
public:
    PlaylistInfo playlist;

    PlaylistSelectionWidget(UiHost* game, std::string group, Widget* parent);
    void setRecord(const PlaylistInfo& info);
    void draw(sf::RenderTarget& target) override;
    void onMouse(std::int32_t event) override;
};

} // namespace wirl
