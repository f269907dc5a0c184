#pragma once
#include "ui/PopupWidget.h"

namespace wirl {

// A yes/no question. Type 1 (quit): "yes" saves and quits, "no" closes.
// Type 4 (a save failed while quitting): "yes" quits without saving, "no"
// closes.
// Type 5 (changes kept from a game that ended while building): "yes"
// brings them back, "no" lets them go.
// Type 2 (unsaved changes, "Save changes?"): "yes" is Save, "no" is Don't
// save and, where the player can stay, a third button cancels; each closes
// the pop-up and hands the answer to the game.
class PopupWidgetYesNo : public PopupWidget {
public:
    std::int32_t popupType = 0;
    Widget* yesButton = nullptr;
    Widget* noButton = nullptr;
    Widget* cancelButton = nullptr;

    PopupWidgetYesNo(UiHost* game, float x, float y, std::string group);

    void onChildClicked(Widget& child) override;
};

} // namespace wirl
