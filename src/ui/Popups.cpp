/*
 * Builds the game's pop-ups and queues its message pop-ups. popupOf places a pop-up at the window
 * centre above every listed widget, wraps its message with wrapPopupText and sizes it with
 * sizeFor. makePopup and makeSaveQuestion then add each type's buttons below the message, in the
 * pop-up's group. PopupQueue keeps one notice on screen, recognising it by pointer and group, and
 * holds later ones in a deque. pump opens the next one when nothing is open, and addLine grows a
 * shown list notice in place.
 */
#include "Popups.h"

#include "base/TextIds.h"
#include "ui/ButtonWidget.h"
#include "ui/PopupWidgetRenameLevel.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/TextFieldWidget.h"
#include "ui/Theme.h"
#include "ui/WidgetRegistry.h"

#include <algorithm>

namespace wirl {

namespace {

// Message lines are wrapped at this many characters; the box is sized from
// the longest line at this many pixels a character (the font is not measured:
// without a display it cannot be).
constexpr std::size_t kWrapColumns = 60;
constexpr std::int32_t kPixelsPerCharacter = 11;
constexpr std::int32_t kLineHeight = 26;

// Counts UTF-8 code points: every byte except the continuation bytes (10xxxxxx) starts one.
std::size_t characters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // At least one line is always pushed: an empty text gives one empty line, and a trailing
        // '\n' gives an empty last line.
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

ButtonWidget& popupButton(UiHost& host, PopupWidget& popup, std::int32_t x, std::int32_t y,
                          std::uint32_t textId, std::int32_t width = 100) {
    // The button is a child of the pop-up and in its group, so the pop-up's close takes it along.
    ButtonWidget& b = addWidget<ButtonWidget>(host, static_cast<float>(x), static_cast<float>(y), width, 40,
                                              false, Widget::TopLeft, popup.group, 0, &popup);
    b.setLabel(host.text(textId), 20, 0);
    // A face that always shows, so the buttons read as buttons.
    b.fillColor = theme::button;
    b.maxAlpha = 255.f;
    b.hoverFade = false;
    return b;
}

// The box grows from 400 x 200 to hold the wrapped message above the buttons,
// never wider than the window less a margin (the card wraps its text again to
// its own width when it is drawn).
void sizeFor(PopupWidget& p, const std::string& wrapped, std::uint32_t windowWidth) {
    const std::vector<std::string> lines = splitLines(wrapped);
    std::size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, characters(l));
    const std::int32_t widest = std::max<std::int32_t>(400, static_cast<std::int32_t>(windowWidth) - 80);
    p.width =
        std::clamp<std::int32_t>(static_cast<std::int32_t>(longest) * kPixelsPerCharacter + 40, 400, widest);
    p.height = std::max<std::int32_t>(200, static_cast<std::int32_t>(lines.size()) * kLineHeight + 110);
}

template <class P> P& popupOf(UiHost& host, const std::string& message, sf::Color colour) {
    // The depth is taken before the pop-up is added, so it lies above every widget already in the
    // list.
    const std::int32_t depth = maxDepth(host.widgetList()) + 1;
    const sf::Vector2u size = host.windowSize();
    // The message is passed as the group, so the buttons and the later removal are keyed by the
    // message text.
    P& p = addWidget<P>(host, static_cast<float>(size.x / 2), static_cast<float>(size.y / 2), message);
    p.depth = depth;
    const std::string wrapped = wrapPopupText(message, kWrapColumns);
    p.setMessage(wrapped);
    sizeFor(p, wrapped, size.x);
    p.fillColor = colour;
    p.hoverFade = false;
    return p;
}

} // namespace

std::string wrapPopupText(const std::string& text, std::size_t width) {
    if (width == 0) return text;
    std::string out;
    for (const std::string& line : splitLines(text)) {
        if (!out.empty()) out += '\n';
        std::string rest = line;
        while (characters(rest) > width) {
            // The byte offset just after `width` characters.
            std::size_t limit = 0;
            // Only lead bytes are counted; the loop stops on the lead byte of character number
            // width + 1.
            for (std::size_t n = 0; limit < rest.size(); ++limit) {
                if ((static_cast<unsigned char>(rest[limit]) & 0xC0) != 0x80 && n++ == width) break;
            }
            // Cuts at the last blank at or before limit and drops the blank. With width 5, "abc
            // defgh" gives limit 5 and a cut at 3, so the lines are "abc" and "defgh".
            std::size_t cut = rest.rfind(' ', limit);
            std::size_t next = cut == std::string::npos ? cut : cut + 1;
            if (cut == std::string::npos || cut == 0) {
                cut = rest.rfind('/', limit - 1);
                // The '/' stays at the end of the line because cut moves past it, and the next
                // line starts right after it.
                if (cut != std::string::npos && cut > 0) next = ++cut;
            }
            // With no usable blank or '/', the cut falls hard at limit, which is always a
            // lead-byte boundary.
            if (cut == std::string::npos || cut == 0) cut = next = limit;
            out += rest.substr(0, cut) + '\n';
            rest = rest.substr(next);
        }
        out += rest;
    }
    return out;
}

PopupWidgetYesNo& makeSaveQuestion(UiHost& host, const std::string& message, bool canStay) {
    // Wide buttons: "Don't save" and its German words are long.
    constexpr std::int32_t kButton = 180, kGap = 20;
    auto& p = popupOf<PopupWidgetYesNo>(host, message, theme::panel);
    p.popupType = 2;
    const std::int32_t buttons = canStay ? 3 : 2;
    const std::int32_t row = buttons * kButton + (buttons - 1) * kGap;
    const std::int32_t widest =
        std::max<std::int32_t>(400, static_cast<std::int32_t>(host.windowSize().x) - 80);
    // The box widens to hold the button row plus 20 pixels on each side, but never past the window
    // limit. Three buttons give 3 * 180 + 2 * 20 = 580, so the width is at least 620.
    p.width = std::min(std::max(p.width, row + 40), widest);
    // Centres the row: at width 620 the first button starts at x 20.
    std::int32_t x = (p.width - row) / 2;
    const std::int32_t y = p.height - 50;
    p.noButton = &popupButton(host, p, x, y, textid::kDontSave, kButton);
    x += kButton + kGap;
    if (canStay) {
        p.cancelButton = &popupButton(host, p, x, y, textid::kCancel, kButton);
        x += kButton + kGap;
    }
    p.yesButton = &popupButton(host, p, x, y, textid::kSaveAnswer, kButton);
    return p;
}

PopupWidget& makePopup(UiHost& host, const std::string& message, std::int32_t popupType) {
    if (popupType == 2) return makeSaveQuestion(host, message, true);
    if (popupType == 1 || popupType == 4 || popupType == 5) {
        auto& p = popupOf<PopupWidgetYesNo>(host, message, theme::panel);
        p.popupType = popupType;
        // Yes sits right of centre and no sits left of it; each is 100 wide, leaving a 100-pixel
        // gap about the centre.
        p.yesButton = &popupButton(host, p, p.width / 2 + 50, p.height - 50, textid::kYes);
        p.noButton = &popupButton(host, p, p.width / 2 - 150, p.height - 50, textid::kNo);
        return p;
    }
    if (popupType == 3) {
        auto& p = popupOf<PopupWidgetRenameLevel>(host, message, theme::panel);
        p.popupType = popupType;
        // Taller than a plain pop-up: the question, the field, the buttons.
        p.width = 440;
        p.height = 260;
        auto& field =
            addWidget<TextFieldWidget>(host, static_cast<float>(p.width / 2 - 150), 60.f, 300, 130, false,
                                       Widget::TopLeft, p.group, Widget::Printable, Widget::NoPurpose, &p);
        field.setLabel(host.text(textid::kNewLevelName), 20, 0);
        field.placeholder = host.text(textid::kEnterName);
        p.nameField = &field;
        p.okButton = &popupButton(host, p, p.width / 2 + 50, p.height - 50, textid::kOk);
        p.cancelButton = &popupButton(host, p, p.width / 2 - 150, p.height - 50, textid::kAbort);
        return p;
    }
    auto& p = popupOf<PopupWidget>(host, message, theme::panel);
    p.okButton = &popupButton(host, p, p.width / 2 - 50, p.height - 50, textid::kOk);
    return p;
}

// ------------------------------------------------------------ the queue

std::string PopupQueue::Notice::text() const {
    std::string out = heading;
    const std::size_t listed = std::min(lines.size(), kMaxListedLines);
    for (std::size_t i = 0; i < listed; ++i) out += (out.empty() ? "" : "\n") + lines[i];
    if (lines.size() > listed) out += "\n(+" + std::to_string(lines.size() - listed) + ")";
    return out;
}

PopupWidget* PopupQueue::openPopup(const UiHost& host) const {
    if (!open_) return nullptr;
    // open_ is only returned, never read, once a widget at that address with the recorded group is
    // found in the host's list; a pop-up that has been removed gives null.
    for (const auto& w : const_cast<UiHost&>(host).widgetList())
        if (w.get() == open_ && w->group == openGroup_) return open_;
    return nullptr;
}

std::string PopupQueue::shown(const UiHost& host) const {
    return openPopup(host) ? openNotice_.text() : std::string();
}

void PopupQueue::open(UiHost& host, Notice notice) {
    openNotice_ = std::move(notice);
    // Type 0 gives the OK-only pop-up, and its group is kept so the pop-up can be recognised
    // later.
    open_ = &makePopup(host, openNotice_.text(), 0);
    openGroup_ = open_->group;
}

void PopupQueue::show(UiHost& host, const std::string& message) {
    const bool onScreen = openPopup(host) != nullptr;
    // A plain message (one with no lines) that is already on screen or waiting is dropped.
    if (onScreen && openNotice_.lines.empty() && openNotice_.heading == message) return;
    for (const Notice& n : queue_)
        if (n.lines.empty() && n.heading == message) return;
    // If anything is open or anything is waiting, the message goes to the back of the queue, so
    // messages keep their arrival order.
    if (onScreen || host.isPopupOpen() || !queue_.empty()) {
        queue_.push_back(Notice{message, {}, {}});
        return;
    }
    open(host, Notice{message, {}, {}});
}

void PopupQueue::addLine(UiHost& host, const std::string& heading, const std::string& line) {
    auto add = [&line](Notice& n) { n.add(line); };
    // Only a list notice (one with lines) under the same heading takes the line; a plain message
    // with the same text does not.
    if (PopupWidget* p = openPopup(host); p && !openNotice_.lines.empty() && openNotice_.heading == heading) {
        add(openNotice_);
        // The pop-up on screen grows in place; its OK button moves down.
        const std::string wrapped = wrapPopupText(openNotice_.text(), kWrapColumns);
        p->setMessage(wrapped);
        // Re-wrapped and resized from the whole text. Past kMaxListedLines, only the count line
        // changes.
        sizeFor(*p, wrapped, host.windowSize().x);
        if (p->okButton) {
            // The OK button goes back to the centre of the new bottom edge, where makePopup placed
            // it.
            p->okButton->x = static_cast<float>(p->width / 2 - 50);
            p->okButton->y = static_cast<float>(p->height - 50);
        }
        return;
    }
    for (Notice& n : queue_)
        if (!n.lines.empty() && n.heading == heading) return add(n);
    Notice fresh{heading, {}, {}};
    fresh.add(line);
    if (openPopup(host) || host.isPopupOpen() || !queue_.empty()) {
        queue_.push_back(std::move(fresh));
        return;
    }
    open(host, std::move(fresh));
}

void PopupQueue::pump(UiHost& host) {
    // Nothing opens while any pop-up is open, whether it is the queue's own or another.
    if (queue_.empty() || openPopup(host) || host.isPopupOpen()) return;
    Notice next = std::move(queue_.front());
    queue_.pop_front();
    open(host, std::move(next));
}

} // namespace wirl
