#pragma once
#include "ui/Widget.h"

#include <SFML/Graphics/Text.hpp>
#include <string>
#include <vector>

namespace wirl {

// A 400 x 200 pop-up (kind 3) centred on its position, drawing its message
// centred at the top. Its group is the message itself, so closing it leaves
// the screen underneath alone. With an OK button, any click on one of its
// children closes it (queued to the next frame start).
class PopupWidget : public Widget {
public:
    sf::Text message;
    Widget* okButton = nullptr;

    PopupWidget(UiHost* game, float x, float y, std::string group);

    void draw(sf::RenderTarget& target) override;
    void onChildClicked(Widget& child) override;

    // Sets the caption and the message text (size 20).
    void setMessage(const std::string& text);

    // The message broken into lines no wider than maxWidth (at spaces; a
    // line break in the text always breaks). Needs a display to measure.
    static std::vector<std::string> wrapMessage(const std::string& text, const sf::Font& font,
                                                std::uint32_t size, float maxWidth);
    // The band at the bottom that the buttons take, and the inner margin.
    static constexpr float kButtonBand = 60.f;
    static constexpr float kMargin = 20.f;

    // Closes the pop-up (queued to the next frame start), as its buttons do.
    void dismiss() { close(); }

protected:
    void close();
};

} // namespace wirl
