/*
 * Implements the base interface element: where it sits, how it answers the pointer, how it draws
 * and how a text field takes typed text. getScreenPosition turns the anchored (x, y) into a
 * top-left corner and, for relative widgets, adds the parent's corner; rect, contains and
 * mouseOver all build on it. update runs each frame to drop a stale press and move the hover fade.
 * draw then picks a face (sprite, solid button or faded box) from that state and adds the caption
 * by kind. onMouse takes a press (0) or release (1), focuses text fields, hands actions to the
 * host and tells the parent chain; typeCharacter and eraseLastCharacter edit input as UTF-8 and
 * call rewrap, which also stores the challenge numbers.
 */
#include "Widget.h"

#include "base/TextFile.h"
#include "ui/Theme.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Utf.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace wirl {

Widget::Widget(UiHost* game_, float x_, float y_, std::int32_t width_, std::int32_t height_,
               std::int32_t kind_, bool absolute_, std::int32_t anchor_, std::string group_,
               std::int32_t action_, bool hasParent_, Widget* parent_)
    : x(x_), y(y_), width(width_), height(height_), parent(parent_), hasParent(hasParent_), game(game_),
      absolute(absolute_), anchor(anchor_), action(action_), kind(kind_), group(std::move(group_)) {
    // The font is taken from the host once, here; a widget made without a host keeps a null font
    // and drawCaption then draws nothing.
    if (game) font = game->mainFont();
    // Depth counts parent links from the root, so a child of a depth-0 root gets 1; the registry's
    // hit tests prefer the deeper widget, which lets children take clicks over their parent.
    if (hasParent && parent) depth = parent->depth + 1;
}

sf::Vector2i Widget::getScreenPosition() const {
    float fx = x, fy = y;
    switch (anchor) {
    case Centre:
        // Halves are integer divisions before conversion: a width of 101 shifts the corner by 50,
        // not 50.5.
        fx -= static_cast<float>(width / 2);
        fy -= static_cast<float>(height / 2);
        break;
    case TopRight:
        fx -= static_cast<float>(width);
        break;
    case BottomRight:
        fx -= static_cast<float>(width);
        fy -= static_cast<float>(height);
        break;
    case BottomLeft:
        fy -= static_cast<float>(height);
        break;
    default:
        break;
    }
    // The cast truncates toward zero, so -3.7 becomes -3 rather than -4.
    sf::Vector2i p(static_cast<int>(fx), static_cast<int>(fy));
    // Recursive: each relative level adds its parent's already anchored corner. An absolute widget
    // ignores its parent's position even when it has one.
    if (hasParent && !absolute && parent) p += parent->getScreenPosition();
    return p;
}

sf::IntRect Widget::rect() const {
    const sf::Vector2i p = getScreenPosition();
    return {p.x, p.y, width, height};
}

bool Widget::contains(int px, int py) const {
    if (hidden) return false;
    const sf::Vector2i p = getScreenPosition();
    // Both edges count, so a widget 10 wide at x 0 is hit for px 0 through 10, eleven columns.
    return px >= p.x && px <= p.x + width && py >= p.y && py <= p.y + height;
}

bool Widget::mouseOver() const {
    if (!game) return false;
    const sf::Vector2i m = game->pointer();
    return contains(m.x, m.y);
}

void Widget::update(float dt) {
    // A press is dropped once the pointer leaves or the left button is no longer held, so a press
    // dragged off the widget does not stay shown; refreshFace puts the normal texture back.
    if (pressed && (!mouseOver() || !game || !game->leftButtonHeld())) {
        pressed = false;
        refreshFace();
    }
    const bool popup = game && game->isPopupOpen();
    // While a popup is open only the popup and its direct children can be hovered; a widget nested
    // deeper inside a popup is not.
    const bool hovered =
        mouseOver() && (!popup || kind == Popup || (hasParent && parent && parent->kind == Popup));
    underPointer = hovered;
    const float step = dt * hoverSpeed;
    // Hover moves toward 1 while hovered and toward 0 otherwise, by dt * hoverSpeed per frame, and
    // values outside 0..1 are pulled back. With the default 1.6 and dt 0.25 the step is 0.4: 0,
    // 0.4, 0.8, 1.
    if (hovered)
        hover = hover > 1.f ? std::max(1.f, hover - step) : std::min(1.f, hover + step);
    else
        hover = hover <= 0.f ? std::min(0.f, hover + step) : std::max(0.f, hover - step);
}

sf::Color Widget::faceColour() const {
    // Blends each colour channel toward the target by amount and keeps alpha; 200 toward black by
    // 0.15 gives lround(170) = 170.
    const auto mix = [](sf::Color c, sf::Color to, float amount) {
        const auto channel = [amount](sf::Uint8 from, sf::Uint8 target) {
            return static_cast<sf::Uint8>(std::lround(
                static_cast<float>(from) + (static_cast<float>(target) - static_cast<float>(from)) * amount));
        };
        return sf::Color(channel(c.r, to.r), channel(c.g, to.g), channel(c.b, to.b), c.a);
    };
    sf::Color face = fillColor;
    // maxAlpha is clamped before the narrowing cast, so a value above 255 gives 255 instead of an
    // out-of-range conversion.
    face.a = static_cast<sf::Uint8>(std::clamp(maxAlpha, 0.f, 255.f));
    if (disabled) {
        // Integer arithmetic: the default alpha 175 becomes 350 / 5 = 70.
        face.a = static_cast<sf::Uint8>(face.a * 2 / 5);
        return face;
    }
    // Non-buttons and caption-only buttons (no action and not clickable) keep the flat face with
    // no hover or press shading.
    if (kind != Button || (action == 0 && !clickable)) return face;
    // Darker, never lighter: the caption keeps its contrast.
    if (pressed) return mix(face, sf::Color::Black, 0.35f);
    if (underPointer) return mix(face, sf::Color::Black, 0.15f);
    return face;
}

void Widget::drawBox(sf::RenderTarget& target, sf::Vector2i p, sf::Color colour) {
    box.setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
    box.setSize({static_cast<float>(width), static_cast<float>(height)});
    box.setFillColor(colour);
    target.draw(box);
}

void Widget::drawCaption(sf::RenderTarget& target, const std::string& text, float px, float py,
                         sf::Color colour) {
    if (!font || text.empty()) return;
    sf::Text t(sf::String::fromUtf8(text.begin(), text.end()), *font, characterSize);
    t.setFillColor(colour);
    t.setPosition(px, py);
    target.draw(t);
}

void Widget::drawField(sf::RenderTarget& target, float px, float py) {
    // The caption above, the typing box below it: a dark box with a light
    // edge (the focus colour while it takes the keys).
    drawCaption(target, label, px, py);
    // The typing box starts kFieldCaptionHeight below the top. A field 80 high gets a 50-high box
    // and a 48-high frame after the 1 px inset; max(0) keeps sizes non-negative when the field is
    // shorter than its caption line.
    const float top = py + static_cast<float>(kFieldCaptionHeight);
    const float h = std::max(0.f, static_cast<float>(height) - static_cast<float>(kFieldCaptionHeight));
    sf::RectangleShape frame({std::max(0.f, static_cast<float>(width) - 2.f), std::max(0.f, h - 2.f)});
    frame.setPosition(px + 1.f, top + 1.f);
    frame.setFillColor(theme::field);
    frame.setOutlineThickness(focused ? 2.f : 1.f);
    frame.setOutlineColor(focused ? theme::focusEdge : theme::fieldEdge);
    target.draw(frame);
    // Muted colour marks the placeholder: empty wrapped text on an unfocused field. The focused
    // field shows an underscore as its cursor.
    const bool empty = wrappedInput.empty() && !focused;
    std::string shown = fieldText();
    if (focused) shown += '_';
    drawCaption(target, shown, px + static_cast<float>(kFieldPadding), top + 4.f,
                empty ? theme::mutedText : theme::text);
}

void Widget::draw(sf::RenderTarget& target) {
    const sf::Vector2i p = getScreenPosition();
    // A widget whose textureId differs from noTexture draws its sprite as its face, with the
    // texture refreshFace gave it.
    if (textureId != noTexture) {
        sprite.setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
        target.draw(sprite);
    } else if (kind == Button && !hoverFade && (action != 0 || clickable)) {
        // A solid button answers the pointer: hover, press and disabled.
        drawBox(target, p, faceColour());
        if (underPointer && !disabled) {
            // Under the pointer it is ringed too.
            sf::RectangleShape ring({static_cast<float>(width) - 4.f, static_cast<float>(height) - 4.f});
            ring.setPosition(static_cast<float>(p.x) + 2.f, static_cast<float>(p.y) + 2.f);
            ring.setFillColor(sf::Color::Transparent);
            ring.setOutlineThickness(2.f);
            ring.setOutlineColor(theme::text);
            target.draw(ring);
        }
    } else if (kind != TextField) {
        // A fading box follows hover, a press doubles it up to 1 and disabled scales it by 0.4.
        // With hover 0.3 and a press, alpha is 0.6, and with maxAlpha 175 the box gets 105.
        float alpha = hoverFade ? hover : 1.f;
        if (pressed) alpha = std::min(1.f, 2.f * alpha);
        alpha = std::clamp(alpha, 0.f, 1.f);
        if (disabled) alpha *= 0.4f;
        const auto a = static_cast<std::uint8_t>(alpha * std::clamp(maxAlpha, 0.f, 255.f));
        drawBox(target, p, sf::Color(fillColor.r, fillColor.g, fillColor.b, a));
    }
    const auto px = static_cast<float>(p.x), py = static_cast<float>(p.y);
    switch (kind) {
    case Button: {
        if (!font || label.empty()) break;
        sf::Text t(sf::String::fromUtf8(label.begin(), label.end()), *font, characterSize);
        t.setFillColor(disabled ? theme::mutedText : theme::text);
        const sf::FloatRect b = t.getGlobalBounds();
        // A nonzero textOffsetX places the caption at that fixed offset; zero centres it on the
        // measured width, truncated to whole pixels. A 120-wide caption on a 300-wide button
        // starts 90 px in.
        const float tx = textOffsetX != 0 ? px + static_cast<float>(textOffsetX)
                                          : px + std::trunc(static_cast<float>(width) / 2.f - b.width / 2.f);
        // Vertical centring uses integer height / 2 plus textOffsetY, which setLabel resets to 0.
        const float ty =
            py + static_cast<float>(textOffsetY) + static_cast<float>(height / 2) - b.height / 2.f;
        t.setPosition(tx, ty);
        target.draw(t);
        break;
    }
    case TextField:
        drawField(target, px, py);
        break;
    case SliderBar:
    case Label:
        drawCaption(target, label, px, py);
        break;
    default:
        break;
    }
}

void Widget::onChildClicked(Widget& child) {
    // The base passes the notice up the chain; it stops at the first widget that overrides this or
    // at the root.
    if (hasParent && parent) parent->onChildClicked(child);
}

void Widget::addChild(Widget* child) {
    children.push_back(child);
}

void Widget::onMouse(std::int32_t event) {
    if (disabled) {
        pressed = false;
        return;
    }
    // A press only marks buttons pressed; no action runs until the release.
    if (event == 0) {
        if (kind == Button) {
            pressed = true;
            refreshFace();
        }
        return;
    }
    // Only 0 and 1 are handled; any other event code does nothing.
    if (event != 1) return;
    if (kind == TextField) {
        if (game)
            for (auto& w : game->widgetList()) w->focused = false;
        focused = true;
    }
    // A CreateLevel purpose acts on release whatever the action number is.
    if (purpose == CreateLevel && game) game->createLevelFromInterface();
    // Only actions in the three ranges reach the host; any other action, 0 included, is heard only
    // through the parent's onChildClicked.
    if (((action >= menuaction::kFirstGeneric && action <= menuaction::kLastGeneric) ||
         (action >= menuaction::kFirstDisplay && action <= menuaction::kLastDisplay) ||
         (action >= menuaction::kFirstSharing && action <= menuaction::kLastSharing)) &&
        game)
        game->runAction(action, *this);
    // The parent hears of the click after the host's action has run.
    if (hasParent && parent) parent->onChildClicked(*this);
}

bool Widget::accepts(char32_t c) const {
    // The length counts characters: an umlaut is one, though two bytes.
    const auto length = static_cast<std::int64_t>(utf8Length(input));
    // Any filter other than Printable or Digits rejects every character, so such a field cannot be
    // typed into.
    switch (inputFilter) {
    case Printable:
        return isTypedCharacter(c) && length < maxLength;
    case Digits:
        return c >= '0' && c <= '9' && input.size() < maxDigits;
    default:
        return false;
    }
}

void Widget::typeCharacter(char32_t c) {
    if (!accepts(c)) return;
    // A code point becomes one to four bytes; U+00E4 adds two.
    sf::Utf8::encode(static_cast<sf::Uint32>(c), std::back_inserter(input));
    rewrap();
}

void Widget::eraseLastCharacter() {
    // A whole character, not the last byte of it.
    input.erase(utf8LastCharacterStart(input));
    // Every edit rewraps, which also refreshes a challenge value tied to this field.
    rewrap();
}

void Widget::setLabel(const std::string& text, std::uint32_t size, std::int32_t offsetX) {
    label = text;
    characterSize = size;
    textOffsetX = offsetX;
    // Setting a label resets the vertical caption offset, so a later call wipes any textOffsetY
    // set before it.
    textOffsetY = 0;
}

void Widget::refreshFace() {
    // A pressed button shows pressedTextureId. With no host, a negative id or a texture the host
    // does not find, the sprite keeps its current texture.
    const std::int32_t id = kind == Button && pressed ? pressedTextureId : textureId;
    if (!game || id < 0) return;
    if (const sf::Texture* t = game->findTexture(TextureSet::Frames, static_cast<std::uint32_t>(id)))
        sprite.setTexture(*t, true);
}

void Widget::rewrap() {
    // Wrapping needs the host, a font and measurable text; otherwise the input is shown unwrapped.
    if (game && font && game->canMeasureText()) {
        std::string result;
        float consumed = 0.f;
        const float inner = static_cast<float>(std::max(1, width - 2 * kFieldPadding));
        sf::Text t("", *font, characterSize);
        for (std::size_t i = 0; i < input.size(); ++i) {
            // A line breaks between characters, never inside one.
            if (utf8Continuation(input[i])) {
                result += input[i];
                continue;
            }
            // Measures the text before byte i. A break comes once that prefix is at least one more
            // inner width past the last break. With width 300, inner is 288: a prefix of 290
            // breaks and sets consumed to 288. At most one break is added per character, and each
            // character re-measures the whole prefix.
            t.setString(sf::String::fromUtf8(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(i)));
            const float w = t.getLocalBounds().width;
            if (w - consumed >= inner) {
                result += '\n';
                consumed += inner;
            }
            result += input[i];
        }
        wrappedInput = result;
    } else {
        wrappedInput = input;
    }
    // Only the time, attempt and click challenge purposes store a number.
    if (purpose < TimeChallenge || purpose > ClickChallenge || !game) return;
    if (input.empty()) {
        // Clearing the field stores 0.
        game->storeChallenge(purpose, 0);
        return;
    }
    // Too long or non-digit input leaves the stored value as it was.
    if (input.size() > maxDigits ||
        !std::all_of(input.begin(), input.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    // Twelve digits hold more than a signed 32-bit value; larger values are
    // stored as the largest one.
    const std::uint64_t value = std::stoull(input);
    const std::uint64_t cap = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    // For example, "9999999999" exceeds 2147483647 and stores 2147483647; twelve digits always fit
    // in the 64-bit parse.
    game->storeChallenge(purpose, static_cast<std::uint32_t>(std::min(value, cap)));
}

} // namespace wirl
