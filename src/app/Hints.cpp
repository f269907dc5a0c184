// Hints in play: the next press of the level's stored solution glows and
// the information bar says what to do; the player still clicks it.
#include "app/GameInstance.h"
#include "app/Solutions.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "base/TextIds.h"
#include "board/Segment.h"
#include "res/TextTable.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;

namespace wirl {

namespace {

std::size_t pressesOf(const Level& l) {
    return static_cast<std::size_t>(
        std::count_if(l.playLog.begin(), l.playLog.end(), [](const Level::PlayStep& s) { return s.press; }));
}

std::string seconds(float s) {
    return formatNumber(std::round(static_cast<double>(s) * 10.0) / 10.0) + " s";
}

} // namespace

void GameInstance::showHint() {
    if (!level || buildModeFlag || level->won || level->failed) return;
    auto say = [this](const std::string& line) {
        // The bar says it at once: the level's name gives way to it.
        level->nameSeconds = std::min(level->nameSeconds, level->introClock.seconds());
        level->showTip(line);
        logLine("Hint: " + line);
    };
    if (inSubLevel() || currentPlaylistFolder.empty() ||
        !solutions::isProven(currentPlaylistFolder, level->fileName, levelExtension)) {
        say(text(textid::kNoHint));
        return;
    }
    const auto solution = readWholeFile(solutions::solutionPath(currentPlaylistFolder, level->fileName));
    if (!solution) return;
    const std::vector<Level::PlayStep> steps = solutions::readSteps(*solution);
    // The hint is the solution's next press after as many as the player made.
    const std::size_t done = pressesOf(*level);
    std::size_t seen = 0, at = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].press && seen++ == done) {
            at = i;
            break;
        }
    if (at == steps.size()) {
        say(text(textid::kNoFurtherClick));
        return;
    }
    const Level::PlayStep& step = steps[at];
    const float since = step.time - (at > 0 ? steps[at - 1].time : 0.f);
    float hold = 0.f;
    for (std::size_t i = at + 1; i < steps.size(); ++i)
        if (!steps[i].press) {
            hold = steps[i].time - step.time;
            break;
        }
    // The piece under the point: the last one listed is drawn on top.
    Segment* piece = nullptr;
    for (Segment* s : level->segments) {
        if (!s->visible || !s->saveable) continue;
        if (s->getBodyBounds().contains(step.x, step.y)) piece = s;
    }
    hint = Hint{level.get(), done,
                piece ? piece->getBodyBounds() : sf::FloatRect(step.x - 25.f, step.y - 25.f, 50.f, 50.f)};
    level->hintsUsed += 1;
    if (runTracker) {
        runTracker->hintsUsed += 1;
        runTracker->save();
    }
    std::string line = fillText(text(textid::kHintLine), {std::to_string(level->hintsUsed)}) + " ";
    if (at > 0 && since >= 1.f) line += fillText(text(textid::kHintWait), {seconds(since)}) + " ";
    line += hold >= 0.3f ? fillText(text(textid::kHintHold), {seconds(hold)}) : text(textid::kHintClick);
    say(line + ".");
}

void GameInstance::drawHint(sf::RenderTarget& target) {
    if (!hint || !level || hint->level != level.get() || level->won || level->failed ||
        pressesOf(*level) != hint->presses) {
        hint.reset();
        return;
    }
    // A gold frame that breathes, a little larger than the piece.
    const float pulse = 0.5f + 0.5f * std::sin(level->levelTime * 6.f);
    const sf::FloatRect a = hint->area;
    const float pad = 8.f + 4.f * pulse;
    sf::RectangleShape frame({a.width + 2.f * pad, a.height + 2.f * pad});
    frame.setPosition(a.left - pad, a.top - pad);
    frame.setFillColor(sf::Color(255, 200, 40, static_cast<sf::Uint8>(40 + 40 * pulse)));
    frame.setOutlineColor(sf::Color(255, 190, 20, static_cast<sf::Uint8>(160 + 95 * pulse)));
    frame.setOutlineThickness(6.f);
    target.draw(frame);
}

} // namespace wirl
