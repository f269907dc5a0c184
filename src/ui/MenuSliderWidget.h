#pragma once
#include "ui/ScrollboxWidget.h"

#include <array>
#include <functional>

namespace wirl {

class ButtonWidget;

// The main menu's column of six tile buttons. It scrolls smoothly and
// without limit: a wheel notch adds to the pending motion, a notch against
// the motion stops it. A tile click asks the owner menu for its page.
class MenuSliderWidget : public ScrollboxWidget {
public:
    std::array<ButtonWidget*, 6> tiles{};
    // The owner menu's page call (tile 0 page 0, 1 page 1, 2 page 2, 3 page 5,
    // 4 page 4, 5 page 6); pages other than 0 are not asked for while a
    // pop-up is open.
    std::function<void(std::int32_t page)> showPage;
    float pendingScroll = 0.f;
    float scrollDamping = 1.f;

    MenuSliderWidget(UiHost* game, float x, float y, std::string group);

    // Makes the six tiles (they must follow the slider in the list).
    void onRegistered() override;
    void update(float dt) override;
    void onChildClicked(Widget& child) override;
    void scroll(std::int32_t delta) override;

    static constexpr std::array<std::int32_t, 6> tilePages{menupage::kOptions,   menupage::kShare,
                                                           menupage::kPlaylists, menupage::kLevels,
                                                           menupage::kExit,      menupage::kColours};
};

} // namespace wirl
