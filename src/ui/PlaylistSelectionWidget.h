#pragma once
#include "ui/CatalogueRecords.h"
#include "ui/Widget.h"

#include <string>

namespace wirl {

// One playlist in a column of the playlists page; pressing it opens the
// playlist at its first level.
class PlaylistSelectionWidget : public Widget {
public:
    PlaylistInfo playlist;

    PlaylistSelectionWidget(UiHost* game, std::string group, Widget* parent);
    void setRecord(const PlaylistInfo& info);
    void draw(sf::RenderTarget& target) override;
    void onMouse(std::int32_t event) override;
};

} // namespace wirl
