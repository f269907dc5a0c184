#pragma once
#include "board/Level.h"
#include "board/LevelRoles.h"
#include "board/Segment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wirl {

// Stands inside a sub-level for the connections of the box outside. The
// entry gate (role 0) drives the box's input currents into the inner board
// from its outputs; the exit gate (role 1) takes the inner board's results on
// its inputs, and they become the box's outputs when the player goes back.
class SubLevelDataGate : public Segment, public SubLevelEntryRole {
public:
    static constexpr std::int32_t kMaxNodes = 64;

    std::int32_t nodeCount = 3;
    std::uint32_t role = 0;
    std::vector<std::uint32_t> parentInputs, parentOutputs;
    std::int32_t parentSerial = -1;

    SubLevelDataGate();
    void createNodes() override;
    void reloadTextures() override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;

    // Stores the box's values. The first hand-over (`initial`) builds one
    // node per value of this gate's side; later ones only set the currents
    // of the nodes there are. The exit gate's inputs that the board drives
    // keep their currents.
    void applyParentValues(const Level::SubLevelData& values, bool initial);
    void applyParentValues(const std::vector<std::uint32_t>& inputs,
                           const std::vector<std::uint32_t>& outputs, std::int32_t serial) override;
    // The currents on the nodes, in node-list order.
    std::vector<std::uint32_t> nodeCurrents() const;

private:
    void rebuildNodes();
};

} // namespace wirl
