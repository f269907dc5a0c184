#pragma once
#include "ui/UiHost.h"
#include "ui/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace wirl {

// Makes a widget and registers it at the end of the host's list (so it is
// updated, drawn and hit after everything registered before it), then lets
// it make its own parts. Arguments after the host are the widget's
// constructor arguments after `game`.
template <class W, class... Args> W& addWidget(UiHost& host, Args&&... args) {
    auto owned = std::make_unique<W>(&host, std::forward<Args>(args)...);
    W& widget = *owned;
    host.widgetList().push_back(std::move(owned));
    widget.onRegistered();
    return widget;
}

// Input routing over the list, as the game performs it. Hit tests are
// inclusive of every edge; the greatest depth wins and, on equal depth, the
// widget registered first.
Widget* widgetAt(const WidgetList& list, int x, int y);
Widget* wheelTargetAt(const WidgetList& list, int x, int y);
// Clears every widget's focus, then gives the action (0 press, 1 release)
// to the widget under the point. False when none was hit (the board gets it).
bool routePointer(WidgetList& list, int x, int y, std::int32_t action);
// False when no wheel-enabled widget lies under the point.
bool routeWheel(WidgetList& list, int x, int y, std::int32_t delta);
// Every focused text field considers the character.
void routeText(WidgetList& list, char32_t c);
// The first focused text field, if any: while one exists the game handles
// no other key press.
Widget* focusedTextField(const WidgetList& list);
// The first focused text field erases a character. True when there was one.
bool routeBackspace(WidgetList& list);

bool anyPopup(const WidgetList& list);
// The greatest depth in the list; 0 when empty.
std::int32_t maxDepth(const WidgetList& list);
// Destroys every widget of the group, at once. Never call it while the list
// is walked (from a widget's handler): queue the group with the host instead.
void removeWidgetGroup(WidgetList& list, const std::string& group);
// Every widget outside "staticwidgets": deferred queues its group with the
// host, otherwise it is destroyed at once.
void closeScreens(UiHost& host, bool deferred);

} // namespace wirl
