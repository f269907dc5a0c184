#include "PopupWidgetYesNo.h"

#include <utility>

namespace wirl {

PopupWidgetYesNo::PopupWidgetYesNo(UiHost* game_, float x_, float y_, std::string group_)
    : PopupWidget(game_, x_, y_, std::move(group_)) {}

void PopupWidgetYesNo::onChildClicked(Widget& child) {
    const bool yes = &child == yesButton, no = &child == noButton;
    const bool cancel = cancelButton && &child == cancelButton;
    if (!yes && !no && !cancel) return;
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
    // Closed first: the answer may open another pop-up (a save that failed).
    close();
    if (popupType == 5 && game) game->answerRecoveryQuestion(yes);
    if (popupType == 2 && game)
        game->answerSaveQuestion(yes ? SaveAnswer::Save : no ? SaveAnswer::DontSave : SaveAnswer::Cancel);
}

} // namespace wirl
