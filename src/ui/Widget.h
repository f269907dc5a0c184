#pragma once
#include "board/Tickable.h"
#include "ui/MenuIds.h"
#include "ui/Theme.h"
#include "ui/UiHost.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
} // namespace sf

namespace wirl {

// Base of every interface element. Widgets live in one flat list owned by
// the game, in drawing order, grouped by the name of the screen that made
// them; parent links serve positioning, hit-test depth and click
// notification only. A parent never deletes its children.
class Widget : public Tickable {
public:
    // Kinds (`kind`).
    enum Kind : std::int32_t {
        ScrollBox = 0,
        Button = 1,
        TextField = 2,
        Popup = 3,
        SliderBar = 4,
        Checkbox = 5,
        MenuPanel = 6,
        ColourCustomiser = 7,
        Label = 8,
        LevelManager = 9,
    };
    // Anchors: which point of the rectangle (x, y) names.
    enum Anchor : std::int32_t { Centre = 0, TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4 };
    // Purposes of text fields and buttons.
    enum Purpose : std::int32_t {
        NoPurpose = 0,
        PlaylistName = 1,
        LevelName = 2,
        CreateLevel = 3,
        TimeChallenge = 4,
        AttemptChallenge = 5,
        ClickChallenge = 6,
    };
    // Input filters of text fields.
    enum Filter : std::int32_t { Printable = 0, Digits = 2 };
    static constexpr std::int32_t noTexture = 90;
    static constexpr std::size_t maxDigits = 12;
    // A text field's caption line above its typing box, and the box's
    // inner margin.
    static constexpr std::int32_t kFieldCaptionHeight = 30;
    static constexpr std::int32_t kFieldPadding = 6;

    float x = 0.f, y = 0.f;
    std::int32_t width = 0, height = 0;
    bool focused = false;
    bool pressed = false;
    bool wheelEnabled = false;
    bool hoverFade = true;
    // A hidden widget (a row scrolled out of its box) is neither drawn nor
    // hit.
    bool hidden = false;
    // A button that cannot act now: drawn greyed out, clicks pass it by.
    bool disabled = false;
    sf::Color fillColor = sf::Color::Black;
    std::int32_t inputFilter = Printable;
    std::int32_t depth = 0;
    std::vector<Widget*> children;
    Widget* parent = nullptr;
    bool hasParent = false;
    UiHost* game = nullptr;
    bool absolute = true;
    std::int32_t anchor = TopLeft;
    std::int32_t action = 0;
    std::int32_t kind = 0;
    std::int32_t purpose = NoPurpose;
    std::int32_t textureId = noTexture;
    std::int32_t pressedTextureId = 0;
    sf::Sprite sprite;
    sf::RectangleShape box;
    std::string group;
    std::int32_t maxLength = std::numeric_limits<std::int32_t>::max();
    std::string label;
    std::string input;
    std::string wrappedInput;
    std::string placeholder;
    std::uint32_t characterSize = 20;
    // The game's main font, shared (never copied); null without one.
    const sf::Font* font = nullptr;
    float maxAlpha = 175.f;
    std::int32_t textOffsetX = 0;
    std::int32_t textOffsetY = 0;
    float hoverSpeed = 1.6f;
    float hover = 0.f;
    // The pointer is over the widget and nothing above takes it (each frame).
    bool underPointer = false;
    // A button without an action that its parent acts on: it answers the
    // pointer like one with an action (a caption on a plate does not).
    bool clickable = false;

    Widget() = default;
    // The constructor only stores; addWidget registers the widget in the
    // host's list. With hasParent and a parent, depth is the parent's + 1.
    Widget(UiHost* game, float x, float y, std::int32_t width, std::int32_t height, std::int32_t kind,
           bool absolute, std::int32_t anchor, std::string group, std::int32_t action, bool hasParent,
           Widget* parent);
    ~Widget() override = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Tickable: pressed tracking and hover fade; face and caption by kind.
    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    // Passes the call on to the parent, if any.
    virtual void onChildClicked(Widget& child);
    virtual void addChild(Widget* child);
    // 0 pressed on the widget, 1 released on it.
    virtual void onMouse(std::int32_t event);
    virtual void onWheel(std::int32_t delta) { (void)delta; }
    // A typed character (a Unicode code point) routed to a focused text
    // field (filters applied here); it is kept as UTF-8.
    virtual void typeCharacter(char32_t c);
    // Backspace routed to a focused text field.
    virtual void eraseCharacter() { eraseLastCharacter(); }
    // Called once right after the widget joined the list; widgets that make
    // their own parts (which must come after them in the list) do it here.
    virtual void onRegistered() {}

    void setLabel(const std::string& text, std::uint32_t size, std::int32_t offsetX);
    // The colour a solid button's face is drawn in: a little darker under
    // the pointer (where it is ringed too), darker still while pressed,
    // faint while disabled.
    sf::Color faceColour() const;
    std::string getGroup() const { return group; }
    std::string getInput() const { return input; }
    void refreshFace();
    // Top-left corner in window pixels (anchor, then the parents' corners).
    sf::Vector2i getScreenPosition() const;
    sf::IntRect rect() const;
    // Edges inclusive.
    bool contains(int px, int py) const;
    void eraseLastCharacter();
    // Rebuilds wrappedInput (only when text can be measured) and stores the
    // numeric challenge purposes.
    void rewrap();
    // What a text field shows under its caption: the wrapped input, or the
    // placeholder while the field is empty and unfocused.
    const std::string& fieldText() const {
        return wrappedInput.empty() && !focused ? placeholder : wrappedInput;
    }
    // Whether the text filter lets `c` in now.
    bool accepts(char32_t c) const;

protected:
    // The rectangle face with its alpha; used by subclasses drawing over it.
    void drawBox(sf::RenderTarget& target, sf::Vector2i p, sf::Color colour);
    void drawCaption(sf::RenderTarget& target, const std::string& text, float px, float py,
                     sf::Color colour = theme::text);
    // A text field: caption, box and the text typed (or the placeholder).
    void drawField(sf::RenderTarget& target, float px, float py);
    bool mouseOver() const;
};

} // namespace wirl
