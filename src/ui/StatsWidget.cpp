#include "StatsWidget.h"

#include "ui/ButtonWidget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/Font.hpp>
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

void setTexture(UiHost* game, sf::Sprite& sprite, std::uint32_t id) {
    if (!game) return;
    if (const sf::Texture* t = game->findTexture(TextureSet::Frames, id)) sprite.setTexture(*t, true);
}

} // namespace

StatsWidget::StatsWidget(UiHost* game_, float x_, float y_, std::string group_)
    : Widget(game_, x_, y_, 80, 80, Button, true, BottomLeft, std::move(group_), 1, false, nullptr) {}

std::int32_t StatsWidget::rankFrameId(std::int32_t rank) {
    if (rank < 5) return 67;
    if (rank < 10) return 68;
    if (rank < 20) return 69;
    if (rank < 30) return 70;
    return 71;
}

std::int32_t StatsWidget::trophyId(std::int32_t trophies) {
    return 72 + std::clamp(trophies, 0, 4);
}

void StatsWidget::onRegistered() {
    if (!game) return;
    rankButton = &addWidget<ButtonWidget>(*game, -100.f, 5.f, 70, 70, false, TopLeft, group, 0, this);
    trophyButton = &addWidget<ButtonWidget>(*game, -190.f, 5.f, 70, 70, false, TopLeft, group, 0, this);
    trophyButton->sprite.setScale(0.35f, 0.35f);
    setTexture(game, detailBox, kDetailBox);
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
    if (trophyButton->contains(mx, my)) return detailOpen = true;
    if (detailOpen && detailBox.getTexture())
        return detailOpen =
                   detailBox.getGlobalBounds().contains(static_cast<float>(mx), static_cast<float>(my));
    return detailOpen = false;
}

void StatsWidget::draw(sf::RenderTarget& target) {
    refreshFaces();
    if (!game) return;
    const sf::Vector2i m = game->mousePixel();
    if (trackDetail(m.x, m.y)) drawDetails(target, game->statsView());
}

void StatsWidget::drawDetails(sf::RenderTarget& target, const StatsView& s) {
    if (detailBox.getTexture()) target.draw(detailBox);
    const sf::Vector2i tp = trophyButton->getScreenPosition();
    const float x = static_cast<float>(tp.x + 10), iconY = static_cast<float>(tp.y - 80);
    auto icon = [&](sf::Sprite& sprite, std::uint32_t id, bool met, float px) {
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
    line("Clicks\n\n" + std::to_string(s.clicks) + " / " + std::to_string(s.clickLimit), x + 80.f);
    line("Time\n\n" + std::to_string(static_cast<long long>(std::floor(s.seconds))) + " / " +
             std::to_string(static_cast<long long>(std::floor(s.timeLimit))),
         x - 80.f);
    line("Attempts\n\n" + std::to_string(s.attempts) + " / " + std::to_string(s.attemptLimit), x);
}

} // namespace wirl
