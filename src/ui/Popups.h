#pragma once
#include "ui/PopupWidget.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

namespace wirl {

// Builds a pop-up centred on the window into the host's widget list, above
// every registered widget (its depth is the greatest depth + 1, its buttons
// one deeper). Types 1 (quit), 2 (unsaved changes) and 4 (quit without
// saving): yes/no; type 3: a level name field with OK and cancel; any other
// type: the message and OK. The pop-up's group is the message. A long
// message is wrapped, and the pop-up grows to hold it.
PopupWidget& makePopup(UiHost& host, const std::string& message, std::int32_t popupType);

class PopupWidgetYesNo;
// The "Save changes?" question (type 2): Don't save, Cancel and Save, left
// to right; without Cancel where the player cannot stay (the level ended).
PopupWidgetYesNo& makeSaveQuestion(UiHost& host, const std::string& message, bool canStay);

// Breaks a text into lines of at most `width` characters (UTF-8 sequences
// are never split): at blanks where there are some, inside a long word
// (a path) after a '/'. Existing line breaks stay.
std::string wrapPopupText(const std::string& text, std::size_t width);

// The message pop-ups (OK only) of the game, one on screen at a time. A
// message that arrives while a pop-up is open waits for it to close; a
// message already on screen or waiting is not added again. Lines given under
// one heading share a single pop-up that lists them.
class PopupQueue {
public:
    // At most this many lines of one heading are listed; the rest are counted.
    static constexpr std::size_t kMaxListedLines = 10;

    void show(UiHost& host, const std::string& message);
    // Adds `line` under `heading`: to the pop-up on screen when it shows that
    // heading (it grows), else to a waiting one, else as a new message.
    void addLine(UiHost& host, const std::string& heading, const std::string& line);
    // Opens the next waiting message when no pop-up is open (the game calls
    // it at the start of each frame, after the closed pop-ups are gone).
    void pump(UiHost& host);
    std::size_t waiting() const { return queue_.size(); }
    // The message on screen, or empty.
    std::string shown(const UiHost& host) const;

private:
    struct Notice {
        std::string heading;
        std::vector<std::string> lines;
        // The lines as a set: a notice of thousands of lines is checked for
        // repeats without comparing each with all.
        std::unordered_set<std::string> seen;
        std::string text() const;
        void add(const std::string& line) {
            if (seen.insert(line).second) lines.push_back(line);
        }
    };
    // The queue's pop-up on screen, or null (closed by OK or a screen change).
    PopupWidget* openPopup(const UiHost& host) const;
    void open(UiHost& host, Notice notice);
    std::deque<Notice> queue_;
    Notice openNotice_;
    PopupWidget* open_ = nullptr;
    std::string openGroup_;
};

} // namespace wirl
