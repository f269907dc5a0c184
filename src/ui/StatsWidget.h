#pragma once
#include "ui/Widget.h"

#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <string>

namespace wirl {

// The statistics panel in the bottom-right corner: the player's rank frame
// and the current level's trophy; while the pointer rests on the trophy (or
// on the detail box it opened) the level's challenge results are shown.
// The panel itself lies outside the window and draws no face.
class StatsWidget : public Widget {
public:
    Widget* rankButton = nullptr;
    Widget* trophyButton = nullptr;
    sf::Sprite detailBox;
    sf::Sprite timeIcon, clickIcon, attemptIcon;
    bool detailOpen = false;

    StatsWidget(UiHost* game, float x, float y, std::string group);
    // Makes the two buttons (they must follow the panel in the list).
    void onRegistered() override;
    void update(float dt) override { (void)dt; }
    void draw(sf::RenderTarget& target) override;
    // Rank caption and frame, trophy face.
    void refreshFaces();
    // Whether the details show for the pointer at (mx, my); updates detailOpen.
    bool trackDetail(int mx, int my);

    static std::int32_t rankFrameId(std::int32_t rank);
    static std::int32_t trophyId(std::int32_t trophies);

    // The line that explains the badge under the pointer (the trophy or the
    // rank); empty when the pointer is on neither.
    std::string tooltipAt(int mx, int my) const;

private:
    void drawDetails(sf::RenderTarget& target, const StatsView& stats);
    // A dark box with one line of text, its bottom-right corner at (right, bottom).
    void drawTooltip(sf::RenderTarget& target, const std::string& text, float right, float bottom);
};

} // namespace wirl
