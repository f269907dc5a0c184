#pragma once
#include "ui/Widget.h"

namespace wirl {

// A scroll box (kind 0 unless told otherwise): it is always exactly as large
// as its children laid end to end along its axis, and moves them by
// rewriting their positions. The wheel scrolls it by `scrollStep` a notch,
// never further than its own extent either way.
class ScrollboxWidget : public Widget {
public:
    enum Orientation : std::int32_t { Horizontal = 0, Vertical = 1 };

    std::int32_t orientation = Horizontal;
    float scrollOffset = 0.f;
    float scrollStep = 40.f;
    // Above 0 the box shows at most this length of its content along its
    // axis; children outside it are hidden and the wheel scrolls the rest
    // into view. A scroll bar beside the box shows where the view is.
    float viewLength = 0.f;
    float contentLength = 0.f;

    ScrollboxWidget(UiHost* game, float x, float y, std::int32_t width, std::int32_t height,
                    std::int32_t kind, bool absolute, std::string group, std::int32_t action, bool hasParent,
                    Widget* parent);

    void update(float dt) override { Widget::update(dt); }
    void draw(sf::RenderTarget& target) override;
    void addChild(Widget* child) override;
    void onWheel(std::int32_t delta) override { scroll(delta); }
    virtual void scroll(std::int32_t delta);

    // Places the children from scrollOffset on and resizes the box.
    void relayout();

    // A bar in `track` whose thumb shows `visible` of `total`, scrolled by
    // `offset` (0 to total - visible). Nothing when everything shows.
    static void drawScrollBar(sf::RenderTarget& target, sf::FloatRect track, float total, float visible,
                              float offset);
    static constexpr float kScrollBarWidth = 10.f;
};

} // namespace wirl
