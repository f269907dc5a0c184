#pragma once
#include <functional>
#include <string>

namespace wirl::platform {

// Tells the player something went wrong: writes "caption: text" to standard
// error, then, when an X display can be reached, shows a small window with
// the caption as its title, the text and one OK button, and waits until OK is
// clicked, Enter, Escape or Space is pressed, or the window is closed.
void showMessageBox(const std::string& caption, const std::string& text);

// When set, message boxes only write to standard error and return at once.
void setMessageBoxAutoClose(bool autoClose);

// Called with the caption and text of every message box before it shows;
// pass an empty function to stop.
using MessageBoxObserver = std::function<void(const std::string& caption, const std::string& text)>;
void setMessageBoxObserver(MessageBoxObserver observer);

namespace detail {
// Whether the X display a DISPLAY value names can be reached. A local display
// (":0", "unix:0.0") must accept a connection on its socket; a remote one is
// taken on trust. Null or empty: false.
bool displayReachable(const char* display);
} // namespace detail

} // namespace wirl::platform
