/*
 * Shows the player's rank and the level's trophy as two child buttons, which are made when the
 * panel is registered. Until then, refreshFaces and trackDetail do nothing. Each draw re-reads the
 * host's StatsView to update both faces. While the pointer rests on the trophy, or on the detail
 * box it opened, it draws that box with three challenge icons and their counters. It also draws a
 * tooltip for whichever badge is under the pointer.
 */
#include "StatsWidget.h"

#include "base/TextIds.h"
#include "ui/ButtonWidget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cmath>
#include <utility>

namespace wirl {

namespace {

constexpr std::uint32_t kDetailBox = 83;
// Challenge icons: each kind plain, then met.
constexpr std::uint32_t kTimeIcon = 77, kClickIcon = 79, kAttemptIcon = 81;

// Without a host or a matching texture the sprite keeps its old texture; passing true resizes its
// rect to the new texture.
void setTexture(UiHost* game, sf::Sprite& sprite, std::uint32_t id) {
    if (!game) return;
    if (const sf::Texture* t = game->findTexture(TextureSet::Frames, id)) sprite.setTexture(*t, true);
}

} // namespace

StatsWidget::StatsWidget(UiHost* game_, float x_, float y_, std::string group_)
    : Widget(game_, x_, y_, 80, 80, Button, true, BottomLeft, std::move(group_), 1, false, nullptr) {}

// Bands of rank: 0 to 4 give 67, 12 gives 69, 30 and above give 71; negative ranks fall into the
// first band.
std::int32_t StatsWidget::rankFrameId(std::int32_t rank) {
    if (rank < 5) return 67;
    if (rank < 10) return 68;
    if (rank < 20) return 69;
    if (rank < 30) return 70;
    return 71;
}

// The count is clamped first, so 7 trophies give 76 and -1 gives 72.
std::int32_t StatsWidget::trophyId(std::int32_t trophies) {
    return 72 + std::clamp(trophies, 0, 4);
}

void StatsWidget::onRegistered() {
    if (!game) return;
    rankButton = &addWidget<ButtonWidget>(*game, -100.f, 5.f, 70, 70, false, TopLeft, group, 0, this);
    trophyButton = &addWidget<ButtonWidget>(*game, -190.f, 5.f, 70, 70, false, TopLeft, group, 0, this);
    trophyButton->sprite.setScale(0.35f, 0.35f);
    setTexture(game, detailBox, kDetailBox);
    // The origin sits at the box's bottom centre, so placing it at the trophy's top edge plus 35
    // (half its 70 px width) centres the box directly above the trophy.
    if (const sf::Texture* t = detailBox.getTexture())
        detailBox.setOrigin(static_cast<float>(t->getSize().x) / 2.f, static_cast<float>(t->getSize().y));
    const sf::Vector2i tp = trophyButton->getScreenPosition();
    detailBox.setPosition(static_cast<float>(tp.x + 35), static_cast<float>(tp.y));
    refreshFaces();
}

void StatsWidget::refreshFaces() {
    if (!game || !rankButton || !trophyButton) return;
    const StatsView stats = game->statsView();
    rankButton->setLabel(std::to_string(stats.rank), 20, 0);
    const std::int32_t frame = rankFrameId(stats.rank);
    // The frame is rebuilt only when its id changes, since this runs every frame; the caption is
    // set every time.
    if (frame != rankButton->textureId) {
        rankButton->textureId = frame;
        rankButton->refreshFace();
    }
    const std::int32_t trophy = trophyId(stats.trophies);
    if (trophy != trophyButton->textureId) {
        trophyButton->textureId = trophy;
        trophyButton->refreshFace();
    }
}

bool StatsWidget::trackDetail(int mx, int my) {
    if (!trophyButton) return detailOpen = false;
    // Entering the trophy opens the details. Because the box sits directly above the trophy, the
    // pointer can move up into it and keep them open; leaving both closes them.
    if (trophyButton->contains(mx, my)) return detailOpen = true;
    if (detailOpen && detailBox.getTexture())
        return detailOpen =
                   detailBox.getGlobalBounds().contains(static_cast<float>(mx), static_cast<float>(my));
    return detailOpen = false;
}

std::string StatsWidget::tooltipAt(int mx, int my) const {
    if (!game) return {};
    // The trophy is checked before the rank, so it wins if the two ever overlap.
    if (trophyButton && trophyButton->contains(mx, my)) return game->text(textid::kTrophyTooltip);
    if (rankButton && rankButton->contains(mx, my)) return game->text(textid::kRankTooltip);
    return {};
}

void StatsWidget::draw(sf::RenderTarget& target) {
    refreshFaces();
    if (!game) return;
    const sf::Vector2i m = game->pointer();
    // trackDetail answers true only when trophyButton exists, which drawDetails relies on when it
    // dereferences the button.
    const bool details = trackDetail(m.x, m.y);
    if (details) drawDetails(target, game->statsView());
    const std::string tip = tooltipAt(m.x, m.y);
    if (!tip.empty() && rankButton) {
        const sf::Vector2i rp = rankButton->getScreenPosition();
        // Above the badges, and above the trophy's detail box when it is open.
        float bottom = static_cast<float>(rp.y) - 12.f;
        if (details && detailBox.getTexture()) bottom = detailBox.getGlobalBounds().top - 8.f;
        // The tooltip's right edge lines up with the rank badge's right side (70 px wide). Its
        // bottom sits 12 px above the badges, or 8 px above the open detail box.
        drawTooltip(target, tip, static_cast<float>(rp.x + 70), bottom);
    }
}

void StatsWidget::drawTooltip(sf::RenderTarget& target, const std::string& text, float right, float bottom) {
    if (!font) return;
    sf::Text line(sf::String::fromUtf8(text.begin(), text.end()), *font, 20);
    line.setFillColor(sf::Color::White);
    const sf::FloatRect b = line.getLocalBounds();
    constexpr float pad = 10.f;
    const float w = b.width + 2.f * pad, h = b.height + 2.f * pad;
    // The left edge is held at 4 px. For a 180 px line (200 px box) ending at x 150, the box
    // starts at 4 and reaches past `right`.
    const float left = std::max(4.f, right - w);
    sf::RectangleShape box({w, h});
    box.setPosition(left, bottom - h);
    box.setFillColor(sf::Color(20, 20, 24, 240));
    box.setOutlineColor(sf::Color(235, 160, 40));
    box.setOutlineThickness(2.f);
    target.draw(box);
    // The local bounds' offsets are subtracted so the glyphs, not the text origin, start at the
    // padding.
    line.setPosition(std::round(left + pad - b.left), std::round(bottom - h + pad - b.top));
    target.draw(line);
}

void StatsWidget::drawDetails(sf::RenderTarget& target, const StatsView& s) {
    if (detailBox.getTexture()) target.draw(detailBox);
    const sf::Vector2i tp = trophyButton->getScreenPosition();
    const float x = static_cast<float>(tp.x + 10), iconY = static_cast<float>(tp.y - 80);
    auto icon = [&](sf::Sprite& sprite, std::uint32_t id, bool met, float px) {
        // The id just after each plain icon is its met face, so a met time challenge loads 78.
        setTexture(game, sprite, met ? id + 1 : id);
        if (!sprite.getTexture()) return;
        sprite.setPosition(px, iconY);
        target.draw(sprite);
    };
    icon(timeIcon, kTimeIcon, s.timeMet, x - 80.f);
    icon(attemptIcon, kAttemptIcon, s.tryMet, x);
    icon(clickIcon, kClickIcon, s.clickMet, x + 80.f);
    if (!font) return;
    auto line = [&](const std::string& text, float px) {
        sf::Text t(text, *font, 14);
        t.setPosition(px, static_cast<float>(tp.y - 130));
        target.draw(t);
    };
    // Columns match the icons above them: time on the left, attempts in the middle, clicks on the
    // right. Seconds are floored, so 12.9 of 30.0 reads "12 / 30".
    line("Clicks\n\n" + std::to_string(s.clicks) + " / " + std::to_string(s.clickLimit), x + 80.f);
    line("Time\n\n" + std::to_string(static_cast<long long>(std::floor(s.seconds))) + " / " +
             std::to_string(static_cast<long long>(std::floor(s.timeLimit))),
         x - 80.f);
    line("Attempts\n\n" + std::to_string(s.attempts) + " / " + std::to_string(s.attemptLimit), x);
}

} // namespace wirl
