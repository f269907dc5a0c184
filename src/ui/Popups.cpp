#include "Popups.h"

#include "ui/ButtonWidget.h"
#include "ui/PopupWidgetRenameLevel.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/TextFieldWidget.h"
#include "ui/Theme.h"
#include "ui/WidgetRegistry.h"

namespace wirl {

namespace {

ButtonWidget& popupButton(UiHost& host, PopupWidget& popup, std::int32_t x, std::int32_t y,
                          std::uint32_t textId) {
    ButtonWidget& b = addWidget<ButtonWidget>(host, static_cast<float>(x), static_cast<float>(y), 100, 40,
                                              false, Widget::TopLeft, popup.group, 0, &popup);
    b.setLabel(host.text(textId), 20, 0);
    // A face that always shows, so the buttons read as buttons.
    b.fillColor = theme::button;
    b.maxAlpha = 255.f;
    b.hoverFade = false;
    return b;
}

template <class P> P& popupOf(UiHost& host, const std::string& message, sf::Color colour) {
    const std::int32_t depth = maxDepth(host.widgetList()) + 1;
    const sf::Vector2u size = host.windowSize();
    P& p = addWidget<P>(host, static_cast<float>(size.x / 2), static_cast<float>(size.y / 2), message);
    p.depth = depth;
    p.setMessage(message);
    p.fillColor = colour;
    p.hoverFade = false;
    return p;
}

} // namespace

PopupWidget& makePopup(UiHost& host, const std::string& message, std::int32_t popupType) {
    if (popupType == 1 || popupType == 2) {
        auto& p = popupOf<PopupWidgetYesNo>(host, message, theme::panel);
        p.popupType = popupType;
        p.yesButton = &popupButton(host, p, p.width / 2 + 50, p.height - 50, 97);
        p.noButton = &popupButton(host, p, p.width / 2 - 150, p.height - 50, 98);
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
        field.setLabel(host.text(103), 20, 0);
        field.placeholder = host.text(56);
        p.nameField = &field;
        p.okButton = &popupButton(host, p, p.width / 2 + 50, p.height - 50, 31);
        p.cancelButton = &popupButton(host, p, p.width / 2 - 150, p.height - 50, 30);
        return p;
    }
    auto& p = popupOf<PopupWidget>(host, message, theme::panel);
    p.okButton = &popupButton(host, p, p.width / 2 - 50, p.height - 50, 31);
    return p;
}

} // namespace wirl
