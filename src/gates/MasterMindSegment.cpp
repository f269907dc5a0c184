/*
 * Implements a code-breaking gate. When it first joins a level it draws four values in 0..3 from
 * the level's random source. Inputs 1-4 carry a guess, and each rising edge on submit input 5
 * scores it against the code and appends it to the history. Output 0 reports a solved guess, and
 * output 6 goes high once the history reaches `maxGuesses` without a solve. Drawing shows the
 * latest score as black and white squares and as many history rows as fit.
 */
#include "MasterMindSegment.h"

#include "board/BoardHost.h"
#include "board/ColourMarks.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 25;
} // namespace

namespace {
// Local node indices: success output 0, guess inputs 1-4, submit input 5 and failure output 6.
constexpr std::uint32_t kSuccess = 0, kSubmit = 5, kFailure = 6;
constexpr float kSquareStep = 25.f; // square plus a gap of 5

// Value 0, and any value above 3, is drawn white.
sf::Color colourOf(std::uint32_t value) {
    switch (value) {
    case 1:
        return sf::Color(30, 80, 230);
    case 2:
        return sf::Color::Red;
    case 3:
        return sf::Color::Green;
    default:
        return sf::Color::White;
    }
}

void setOutput(IONode* n, std::uint32_t value) {
    if (n && n->current != value) n->setCurrent(value);
}
} // namespace

void MasterMindSegment::setLevel(Level* l) {
    Segment::setLevel(l);
    // `codeChosen` keeps the code from being drawn again if the gate joins another level.
    if (l && !codeChosen) {
        for (std::uint32_t& c : code) c = l->random.below(4);
        codeChosen = true;
    }
}

void MasterMindSegment::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height), t = nodeSize;
    addNode(kSuccess, 0.f, -h / 2.f + t / 2.f, kOutput);
    const float xs[4] = {-120.f, -40.f, 40.f, 120.f};
    for (std::uint32_t i = 0; i < 4; ++i) addNode(1 + i, xs[i], h / 2.f - t / 2.f, kInput);
    addNode(kSubmit, -w / 2.f + t / 2.f, h / 4.f - t / 2.f, kInput);
    addNode(kFailure, w / 2.f - t / 2.f, h / 4.f - t / 2.f, kOutput);
}

// Counts exact matches first and reserves those positions. Each remaining guess entry then claims
// the first unreserved code position of its colour. For code [1,1,2,3] and guess [1,2,1,0]:
// position 0 is exact; 2 claims code[2]; 1 claims code[1]; 0 finds nothing. The result is exact 1,
// colourOnly 2.
MasterMindSegment::Result MasterMindSegment::score(const Code& guess) const {
    Result r;
    std::array<bool, 4> used{}, exact{};
    for (std::size_t i = 0; i < 4; ++i)
        if (guess[i] == code[i]) exact[i] = used[i] = true, ++r.exact;
    for (std::size_t i = 0; i < 4; ++i) {
        if (exact[i]) continue;
        for (std::size_t j = 0; j < 4; ++j) {
            if (j == i || used[j] || code[j] != guess[i]) continue;
            used[j] = true;
            ++r.colourOnly;
            break;
        }
    }
    r.solved = r.exact == 4;
    return r;
}

void MasterMindSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    if (node.localIndex != kSubmit) return;
    // Dropping the submit input re-arms it; while it stays high, no further guess is scored.
    if (node.current == 0) {
        submitHeld = false;
        return;
    }
    if (submitHeld) return;
    Code guess{};
    for (std::uint32_t i = 0; i < 4; ++i)
        if (const IONode* in = nodeByIndex(1 + i)) guess[i] = in->current;
    lastResult = score(guess);
    history.push_back({guess, lastResult});
    submitHeld = true;
    if (lastResult.solved) {
        setOutput(nodeByIndex(kSuccess), 1);
    } else {
        setOutput(nodeByIndex(kSuccess), 0);
        // Failure goes high once the count reaches `maxGuesses`, and it is never cleared here.
        // Later guesses are still scored.
        if (history.size() >= static_cast<std::size_t>(maxGuesses)) setOutput(nodeByIndex(kFailure), 1);
    }
}

std::int32_t MasterMindSegment::onClick(float x, float y) {
    (void)x, (void)y;
    return ClickResult::Missed;
}

void MasterMindSegment::draw(sf::RenderTarget& target) {
    if (!visible) return;
    sf::RenderStates states;
    states.transform.translate(drawPosition()).rotate(getAngle());
    if (!bodyFound()) {
        // No frame of its own: a plain panel.
        sf::RectangleShape panel({static_cast<float>(width), static_cast<float>(height)});
        panel.setOrigin(panel.getSize() / 2.f);
        panel.setFillColor(sf::Color(70, 74, 86));
        panel.setOutlineColor(sf::Color(40, 42, 50));
        panel.setOutlineThickness(-4.f);
        target.draw(panel, states);
    }
    Segment::draw(target);
    sf::RectangleShape square;
    square.setOutlineColor(sf::Color(40, 42, 50));
    square.setOutlineThickness(1.f);
    // The last result: black per exact match, then white per colour-only match.
    square.setSize(feedbackSquare);
    const std::uint32_t results = lastResult.exact + lastResult.colourOnly;
    for (std::uint32_t i = 0; i < results && i < 8; ++i) {
        square.setFillColor(i < lastResult.exact ? sf::Color::Black : sf::Color::White);
        square.setPosition(feedbackOrigin + sf::Vector2f(kSquareStep * static_cast<float>(i), 0.f));
        target.draw(square, states);
    }
    // The history, oldest at the bottom; only the rows that fit are shown.
    square.setSize(historySquare);
    const float rowStep = historySquare.y + 5.f;
    // Rows that fit between the history origin and the feedback row: with the defaults, (133 + 200
    // - 20) / 25 = 12.52, which floors to 12, plus 1, giving 13. Older guesses beyond those are
    // not drawn.
    const std::size_t fits =
        static_cast<std::size_t>((historyOrigin.y - feedbackOrigin.y - feedbackSquare.y) / rowStep) + 1;
    const std::size_t first = history.size() > fits ? history.size() - fits : 0;
    const bool withMarks = host() && host()->colourMarks();
    std::vector<sf::Vertex> guessMarks;
    for (std::size_t n = first; n < history.size(); ++n) {
        const float y = historyOrigin.y - rowStep * static_cast<float>(n - first);
        for (std::size_t i = 0; i < 4; ++i) {
            const std::uint32_t guess = history[n].guess[i];
            square.setFillColor(colourOf(guess));
            square.setPosition(historyOrigin.x + kSquareStep * static_cast<float>(i), y);
            target.draw(square, states);
            // Colour marks for all shown squares are gathered into one vertex list and drawn in a
            // single call, using the same transform as the squares.
            if (withMarks)
                marks::append(guessMarks, guess, square.getPosition() + historySquare / 2.f,
                              std::min(historySquare.x, historySquare.y) * 0.6f,
                              marks::inkOn(colourOf(guess)));
        }
    }
    if (!guessMarks.empty()) target.draw(guessMarks.data(), guessMarks.size(), sf::Triangles, states);
}

void MasterMindSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    // The guesses shown help the player, but only their number (up to the
    // limit that fails the gate) changes what the gate does next.
    putState(out, static_cast<std::int32_t>(std::min<std::size_t>(
                      history.size(), static_cast<std::size_t>(std::max(maxGuesses, 0)))));
    putState(out, submitHeld);
    putState(out, lastResult.solved);
}

namespace {
Segment* makeMasterMind(Level& level) {
    auto* s = new MasterMindSegment();
    s->typeCode = kTypeCode;
    s->width = 320;
    s->height = 400;
    s->frameId = 0;
    s->iconId = 30;
    return finishFactory(s, level);
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "MasterMindSegment", .create = makeMasterMind,
                   .palette = {{.entry = 25}});

} // namespace wirl
