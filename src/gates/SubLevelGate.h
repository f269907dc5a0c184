#pragma once
#include "board/Level.h"
#include "board/Segment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wirl {

// A box whose inside is another level of the playlist. Clicking it opens the
// inner level (made on first use) and hands it the box's currents; when the
// player comes back, the inner level's results become the box's outputs.
class SubLevelGate : public Segment {
public:
    // More nodes than this do not fit the box; larger counts in a file are cut.
    static constexpr std::int32_t kMaxNodes = 64;

    std::int32_t inputCount = 3;
    std::int32_t outputCount = 0;
    // The inner level's id; 0 while it has none.
    std::uint32_t subLevelId = 0;

    SubLevelGate();
    void createNodes() override;
    std::int32_t onClick(float x, float y) override;
    // The player clicks it to open the inner level.
    PlayerInput playerInput() const override { return PlayerInput::Click; }
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;

    // Asks the game to switch to the inner level. True when it did; this
    // gate's level is then no longer the current one.
    bool openSubLevel();
    // The currents on the inputs and on the outputs, in node-list order, and
    // the gate's serial.
    Level::SubLevelData currentValues() const;
    // The inner level's results: output k takes value k (0 when there are
    // fewer values). With `grow`, outputs are added until every value has one.
    // Returns whether outputs were added.
    bool applyResults(const std::vector<std::uint32_t>& values, bool grow);

private:
    void rebuildNodes();
};

} // namespace wirl
