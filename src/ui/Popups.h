#pragma once
#include "ui/PopupWidget.h"

#include <cstdint>
#include <string>

namespace wirl {

// Builds a pop-up centred on the window into the host's widget list, above
// every registered widget (its depth is the greatest depth + 1, its buttons
// one deeper). Types 1 (quit) and 2 (unsaved changes): yes/no; type 3: a
// level name field with OK and cancel; any other type: the message and OK.
// The pop-up's group is the message.
PopupWidget& makePopup(UiHost& host, const std::string& message, std::int32_t popupType);

} // namespace wirl
