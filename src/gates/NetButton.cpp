/*
 * A small button segment that lives in the level's segment list and is tied to an owning segment.
 * It follows the owner by recomputing its anchor from the owner's position plus its offsets on
 * each update and each click. Because it sees every click, it does its own hit test, either
 * against its shape in world space or against its offsets in window pixels, and passes a hit to
 * the owner's onButton. Its destructor tells an owner that implements NetButtonOwner, and detach
 * lets the owner cut the tie from its own side.
 */
#include "NetButton.h"

#include "board/BoardHost.h"
#include "board/Level.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

namespace wirl {

// The position is set from the anchor before the button joins the level. The font is looked up
// only when a level and host exist; otherwise the label is never drawn.
NetButton::NetButton(Segment* owner, std::int32_t id, float ox, float oy, std::int32_t w, std::int32_t h,
                     Level* l, bool inScreenSpace)
    : ownerSegment(owner), buttonId(id), offsetX(ox), offsetY(oy), screenSpace(inScreenSpace) {
    width = w;
    height = h;
    clickAnywhere = true;
    saveable = false;
    const sf::Vector2f at = anchor();
    setPosition(at.x, at.y);
    if (l) {
        l->addSegment(this, true);
        if (BoardHost* bh = host()) font = bh->findFont("anke.otf");
    }
}

// Only owners that implement NetButtonOwner are told; the dynamic_cast yields null for any other
// owner.
NetButton::~NetButton() {
    if (ownerSegment)
        if (auto* o = dynamic_cast<NetButtonOwner*>(ownerSegment)) o->forgetButton(*this);
}

// With no owner, draw, onClick, getBodyBounds and playerInput all return early or report nothing.
void NetButton::detach() {
    ownerSegment = nullptr;
    visible = false;
}

// Falls back to the button's own position once it has no owner.
sf::Vector2f NetButton::anchor() const {
    return ownerSegment ? ownerSegment->position + sf::Vector2f(offsetX, offsetY) : position;
}

void NetButton::update(float dt) {
    Segment::update(dt);
    // Follow the owner when build mode moves it.
    if (ownerSegment) position = anchor();
}

// In screen space the offsets are the top-left corner in window pixels. For example, offsets (10,
// 10) with a 50 by 50 button give a centre of (35, 35). The world view is restored at the end.
void NetButton::draw(sf::RenderTarget& target) {
    if (!visible || !ownerSegment) return;
    Segment::draw(target);
    const sf::Vector2f size(static_cast<float>(width), static_cast<float>(height));
    sf::RectangleShape box(size);
    box.setOrigin(size / 2.f);
    box.setFillColor(sf::Color::Black);
    const sf::View worldView = target.getView();
    sf::Vector2f centre;
    if (screenSpace) {
        // Drawn where the click test looks for it: the offsets in pixels.
        target.setView(target.getDefaultView());
        centre = sf::Vector2f(offsetX, offsetY) + size / 2.f;
    } else {
        centre = ownerSegment->drawPosition() + sf::Vector2f(offsetX, offsetY);
    }
    box.setPosition(centre);
    target.draw(box);
    BoardHost* bh = host();
    // Measuring text needs a display.
    if (font && !label.empty() && bh && bh->window()) {
        // The character size is 70% of the height: 35 for a 50-high button.
        sf::Text text(label, *font, static_cast<unsigned>(static_cast<float>(height) * 0.7f));
        const sf::FloatRect b = text.getLocalBounds();
        // Using the bounds' left and top as well as their size centres the glyph itself rather
        // than its baseline box.
        text.setOrigin(b.left + b.width / 2.f, b.top + b.height / 2.f);
        text.setPosition(centre);
        text.setFillColor(sf::Color::White);
        target.draw(text);
    }
    if (screenSpace) target.setView(worldView);
}

// The position is refreshed before testing, so a button whose owner moved since the last update
// still tests at the right spot. A screen-space button with no window never registers a hit.
std::int32_t NetButton::onClick(float x, float y) {
    if (!ownerSegment) return ClickResult::Missed;
    position = anchor();
    bool hit = false;
    if (!screenSpace) {
        const sf::FloatRect b = getShape().getGlobalBounds();
        const float px = x + static_cast<float>(width) / 2.f, py = y + static_cast<float>(height) / 2.f;
        hit = px >= b.left && px < b.left + b.width && py >= b.top && py < b.top + b.height;
    } else if (BoardHost* bh = host(); bh && bh->window()) {
        // Maps the world point through the host's view into window pixels, then tests the
        // half-open box [offset, offset + size).
        const sf::Vector2i p = bh->window()->mapCoordsToPixel({x, y}, bh->view());
        const float px = static_cast<float>(p.x), py = static_cast<float>(p.y);
        hit = px >= offsetX && px < offsetX + static_cast<float>(width) && py >= offsetY &&
              py < offsetY + static_cast<float>(height);
    }
    if (!hit) return ClickResult::Missed;
    // On a hit, the base click runs first and the owner is told second; the base result is
    // returned.
    const std::int32_t result = Segment::onClick(x, y);
    ownerSegment->onButton(*this);
    return result;
}

void NetButton::playClickSound() {
    if (BoardHost* bh = host()) bh->playSound(Sound::ResponsiveClick);
}

// Fractions are dropped by the integer casts.
void NetButton::setLength(float a, float b) {
    width = static_cast<std::int32_t>(a);
    height = static_cast<std::int32_t>(b);
}

// Centred on the owner's position plus the offsets rather than on the button's own position, so
// the bounds follow the owner even before the next update.
sf::FloatRect NetButton::getBodyBounds() {
    // A hidden button covers nothing (hover and picking skip it too).
    if (!ownerSegment || !visible) return {};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {ownerSegment->position.x + offsetX - w / 2.f, ownerSegment->position.y + offsetY - h / 2.f, w, h};
}

} // namespace wirl
