#pragma once
#include "board/Segment.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wirl {

// The code gate (type code 25): it hides a code of four colours (0..3). The
// player feeds a guess into inputs 1-4 and powers the submit input; each
// guess is scored with exact and colour-only matches and kept in a history.
class MasterMindSegment : public Segment {
public:
    using Code = std::array<std::uint32_t, 4>;
    struct Result {
        bool solved = false;
        std::uint32_t exact = 0;
        std::uint32_t colourOnly = 0;
    };
    struct Guess {
        Code guess{};
        Result result;
    };

    Code code{};
    Result lastResult;
    // Feedback display: first square and square size.
    sf::Vector2f feedbackOrigin{-160.f, -200.f};
    sf::Vector2f feedbackSquare{20.f, 20.f};
    std::int32_t maxGuesses = 7;
    // History rows: first row, row width, square size and row gap.
    sf::Vector2f historyOrigin{-160.f, 133.f};
    float historyWidth = 288.f;
    sf::Vector2f historySquare{20.f, 20.f};
    float historyGap = 20.f;
    std::vector<Guess> history;
    bool submitHeld = false;

    // The code is chosen from the level's random numbers when the gate
    // first joins a level.
    MasterMindSegment() = default;
    void setLevel(Level* level) override;
    bool codeChosen = false;

    void draw(sf::RenderTarget& target) override;
    // Drawn beyond the body: never skipped for being out of view.
    bool drawnNearBody() const override { return false; }
    void createNodes() override;
    void appendState(std::string& out) const override;
    void onInputChanged(IONode& node) override;
    std::int32_t onClick(float x, float y) override;

    Result score(const Code& guess) const;
};

} // namespace wirl
