/*
 * Handles the rename pop-up's buttons. OK passes the entry position and the name field's text
 * (empty without a field) to the game; both OK and cancel close the pop-up.
 */
#include "PopupWidgetRenameLevel.h"

#include <utility>

namespace wirl {

PopupWidgetRenameLevel::PopupWidgetRenameLevel(UiHost* game_, float x_, float y_, std::string group_)
    : PopupWidget(game_, x_, y_, std::move(group_)) {}

void PopupWidgetRenameLevel::onChildClicked(Widget& child) {
    if (&child == okButton) {
        if (game) game->renameLevelFromPopup(position, nameField ? nameField->input : std::string());
        close();
    } else if (&child == cancelButton) {
        close();
    }
}

} // namespace wirl
