/*
 * Edits one interface colour. onRegistered creates three child sliders whose values, from 0 to 1,
 * are the red, green and blue shares. colour() turns them into an opaque sf::Color, update writes
 * it into the host's slot every frame, and draw shows it in a preview bar, with colour-mark badges
 * when the host has marks enabled.
 */
#include "ColorCustomizerWidget.h"

#include "base/TextIds.h"
#include "board/ColourMarks.h"
#include "ui/SelectionBarWidget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace wirl {

ColorCustomizerWidget::ColorCustomizerWidget(UiHost* game_, float x_, std::string group_, Widget* parent_)
    : Widget(game_, x_, 20.f, 240, 90, ColourCustomiser, false, TopLeft, std::move(group_), 0,
             parent_ != nullptr, parent_) {}

void ColorCustomizerWidget::onRegistered() {
    if (!game) return;
    struct Bar {
        SelectionBarWidget** slot;
        float y;
        std::uint32_t text;
        sf::Color colour;
        std::int32_t channel;
    };
    // The sliders sit 60 pixels apart and start at value 1, so a fresh customiser describes white
    // until loadFromSettings copies the slot's colour in.
    const Bar bars[] = {{&redBar, 20.f, textid::kRed, sf::Color::Red, 3},
                        {&greenBar, 80.f, textid::kGreen, sf::Color::Green, 4},
                        {&blueBar, 140.f, textid::kBlue, sf::Color::Blue, 5}};
    for (const Bar& b : bars) {
        SelectionBarWidget& bar = addWidget<SelectionBarWidget>(*game, 20.f, b.y, TopLeft, group, 0, this);
        bar.absolute = false;
        bar.setLabel(game->text(b.text), 20, 0);
        bar.fillColor = b.colour;
        bar.channel = b.channel;
        bar.value = 1.f;
        addChild(&bar);
        *b.slot = &bar;
    }
}

sf::Color ColorCustomizerWidget::colour() const {
    // A slider's value is scaled to 0..255, truncated and clamped: 0.5 gives 127 and 1.2 gives
    // 255. A missing slider counts as full.
    auto channel = [](const SelectionBarWidget* bar) {
        const float v = bar ? bar->value : 1.f;
        return static_cast<std::uint8_t>(std::clamp(std::trunc(v * 255.f), 0.f, 255.f));
    };
    return {channel(redBar), channel(greenBar), channel(blueBar), 255};
}

void ColorCustomizerWidget::loadFromSettings() {
    if (!game || !redBar || !greenBar || !blueBar) return;
    const sf::Color c = game->interfaceColour(colourSlot);
    redBar->value = static_cast<float>(c.r) / 255.f;
    greenBar->value = static_cast<float>(c.g) / 255.f;
    blueBar->value = static_cast<float>(c.b) / 255.f;
}

void ColorCustomizerWidget::update(float dt) {
    Widget::update(dt);
    // Only onRegistered sets redBar, so nothing is written to the settings before the sliders
    // exist.
    if (game && redBar) game->setInterfaceColour(colourSlot, colour());
}

void ColorCustomizerWidget::draw(sf::RenderTarget& target) {
    Widget::draw(target);
    const sf::Vector2i p = getScreenPosition();
    preview.setSize({40.f, 160.f});
    // The preview stands just right of the widget's 240-pixel width and 20 pixels down from its
    // top.
    preview.setPosition(static_cast<float>(p.x + 240), static_cast<float>(p.y + 20));
    preview.setFillColor(colour());
    target.draw(preview);
    if (!game || !game->colourMarks()) return;
    // Each channel's bar carries the mark of the current of its hue (red 2,
    // green 3, blue 1) on a disc of that hue, left of its track.
    std::vector<sf::Vertex> badges;
    const std::pair<const SelectionBarWidget*, std::uint32_t> bars[] = {
        {redBar, 2}, {greenBar, 3}, {blueBar, 1}};
    for (const auto& [bar, current] : bars) {
        if (!bar) continue;
        const sf::Vector2i b = bar->getScreenPosition();
        // Each badge centre sits 10 pixels into the widget and 9 pixels above its slider's bottom
        // edge. All discs and marks are drawn together in one triangle batch.
        const sf::Vector2f centre(static_cast<float>(p.x) + 10.f,
                                  static_cast<float>(b.y + bar->height) - 9.f);
        marks::appendDisc(badges, centre, 9.f, bar->fillColor);
        marks::append(badges, current, centre, 10.f, marks::inkOn(bar->fillColor));
    }
    target.draw(badges.data(), badges.size(), sf::Triangles);
}

} // namespace wirl
