#include "PopupWidgetYesNo.h"

#include <utility>

namespace wirl {

PopupWidgetYesNo::PopupWidgetYesNo(UiHost* game_, float x_, float y_, std::string group_)
    : PopupWidget(game_, x_, y_, std::move(group_)) {}

void PopupWidgetYesNo::onChildClicked(Widget& child) {
    const bool yes = &child == yesButton, no = &child == noButton;
    if (!yes && !no) return;
    if (popupType == 1 || popupType == 4) {
        // Quitting closes the window; the pop-up stays until then (a save
        // that fails asks again, in a pop-up of its own).
        if (yes && game) {
            close();
            if (popupType == 1)
                game->saveAndQuit();
            else
                game->quitWithoutSaving();
        } else {
            close();
        }
        return;
    }
    if (popupType == 2 && game) {
        if (yes)
            game->saveCurrentLevel();
        else
            game->discardLevelChanges();
    }
    close();
}

} // namespace wirl
