#pragma once
#include "ui/Widget.h"

#include <SFML/Graphics/Text.hpp>
#include <cstdint>
#include <string>

namespace wirl {

class MenuSliderWidget;

// The main menu panel (kind 6): a dark panel with the column of page tiles.
// A page's widgets live in `pageGroup`; showing a page replaces them.
class MenuWidget : public Widget {
public:
    MenuSliderWidget* tileColumn = nullptr;
    std::string pageGroup = "subMenueWidgets";
    std::string titleText;
    sf::Text title;
    // The page on show, -1 before the first.
    std::int32_t shownPage = menupage::kNone;
    // Where the tile column ends and a page's panel begins.
    static constexpr float kPanelLeft = 140.f;

    // The panel covers the window above the information bar.
    MenuWidget(UiHost* game, float x, float y, std::int32_t width, std::int32_t height, std::string group);
    // Makes the tile column (it must follow the panel in the list).
    void onRegistered() override;
    void update(float dt) override { Widget::update(dt); }
    void draw(sf::RenderTarget& target) override;
    // Replaces the shown page; nothing happens while a pop-up is open
    // (unless the page is only made again, for a new window size).
    void showPage(std::int32_t page, bool underPopup = false);
    // The title text id of a page (0 for a page that does not exist).
    static std::uint32_t titleTextId(std::int32_t page);
    // The solid panel a page stands on: right of the tile column, above the
    // information bar, in window pixels.
    static sf::FloatRect pagePanel(sf::Vector2u window);
};

} // namespace wirl
