#pragma once
#include "ui/Widget.h"

#include <SFML/Graphics/Text.hpp>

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

protected:
    void close();
};

} // namespace wirl
