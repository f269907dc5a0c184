/*
 * Shows the current level's click, attempt and time challenges. clockText formats seconds, and
 * challengeParts turns the stats and words into three texts, each flagged when past its limit.
 * challengeLine joins them into one line, while drawChallenges lays them out in the interface
 * view.
 */
#include "app/Challenges.h"

#include "app/GameInstance.h"
#include "base/TextIds.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <cmath>

namespace wirl {

std::string clockText(float seconds) {
    // A non-finite or negative time shows as 0:00; the clamp also keeps the value within long
    // long. 125.9 seconds floor to 125, giving "2:05".
    const double whole = std::floor(std::isfinite(seconds) ? static_cast<double>(seconds) : 0.0);
    const auto s = static_cast<long long>(std::clamp(whole, 0.0, 1e12));
    const long long rest = s % 60;
    return std::to_string(s / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::vector<ChallengePart> challengeParts(const StatsView& s, const ChallengeWords& w) {
    // A count is over only when strictly above its limit: 5 clicks of 5 is not.
    return {
        {w.clicks + " " + std::to_string(s.clicks) + "/" + std::to_string(s.clickLimit),
         s.clicks > s.clickLimit},
        {w.attempts + " " + std::to_string(s.attempts) + "/" + std::to_string(s.attemptLimit),
         s.attempts > s.attemptLimit},
        {w.time + " " + clockText(s.seconds) + "/" + clockText(s.timeLimit), s.seconds > s.timeLimit},
    };
}

std::string challengeLine(const StatsView& stats, const ChallengeWords& words) {
    std::string line = words.heading + ":";
    const std::vector<ChallengePart> parts = challengeParts(stats, words);
    // The heading, a colon, then the parts joined by " | ": "heading: a | b | c".
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? " " : " | ") + parts[i].text;
    return line;
}

void GameInstance::drawChallenges(sf::RenderTarget& target) {
    // While playing: not in build mode, not under a menu or a pop-up.
    if (!level || buildModeFlag || hideInterface || screenOpen() || level->subLevel != 0) return;
    const sf::Font* font = findFont("anke.otf");
    if (!font) return;
    ChallengeWords words;
    // A text that comes back empty leaves the word ChallengeWords starts with.
    auto word = [this](std::uint32_t id, std::string& out) {
        if (std::string t = text(id); !t.empty()) out = std::move(t);
    };
    word(textid::kChallengesLine, words.heading);
    word(textid::kChallengeClicks, words.clicks);
    word(textid::kChallengeAttempts, words.attempts);
    word(textid::kChallengeTime, words.time);
    const std::vector<ChallengePart> parts = challengeParts(statsView(), words);

    // The caller's view is restored at the end, so later drawing is unaffected.
    const sf::View previous = target.getView();
    const sf::View ui = interfaceView(target);
    target.setView(ui);
    // In the information bar's top row, at the right next to the trophy
    // they earn: the heading, then each challenge, a count past its limit in
    // red. The level's line keeps the middle of the bar below them.
    constexpr unsigned kSize = 17;
    constexpr float kSpace = 14.f;
    std::vector<sf::Text> texts;
    texts.emplace_back(sf::String::fromUtf8(words.heading.begin(), words.heading.end()) + ":", *font, kSize);
    texts.back().setFillColor(sf::Color(255, 226, 90));
    for (const ChallengePart& p : parts) {
        texts.emplace_back(sf::String::fromUtf8(p.text.begin(), p.text.end()), *font, kSize);
        texts.back().setFillColor(p.over ? sf::Color(255, 110, 100) : sf::Color::White);
    }
    // The total width of all texts with kSpace between them, so the row can end at a fixed margin.
    float total = kSpace * static_cast<float>(texts.size() - 1);
    for (const sf::Text& t : texts) total += t.getLocalBounds().width;
    const float top = ui.getSize().y - 90.f + 14.f;
    // The row ends 200 units left of the right edge; rounding keeps glyphs on whole pixels.
    float x = std::round(ui.getSize().x - 200.f - total);
    for (sf::Text& t : texts) {
        // Subtracting the bounds' left makes each text's visible ink start exactly at x.
        t.setPosition(std::round(x - t.getLocalBounds().left), top);
        target.draw(t);
        x += t.getLocalBounds().width + kSpace;
    }
    target.setView(previous);
}

} // namespace wirl
