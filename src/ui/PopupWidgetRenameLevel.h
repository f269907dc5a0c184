#pragma once
#include "ui/PopupWidget.h"

namespace wirl {

// Asks for a level's new name: OK renames the level of the playlist entry at
// `position` to the text of the name field and closes; cancel only closes.
// Its OK button is the base's `okButton`.
class PopupWidgetRenameLevel : public PopupWidget {
public:
    std::int32_t popupType = 3;
    Widget* nameField = nullptr;
    std::uint32_t position = 0;
    Widget* cancelButton = nullptr;

    PopupWidgetRenameLevel(UiHost* game, float x, float y, std::string group);

    void onChildClicked(Widget& child) override;
};

} // namespace wirl
