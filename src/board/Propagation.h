#pragma once
#include <cstdint>
#include <deque>

namespace wirl {

class IONode;

struct PropagationLimits {
    int maxDepth = 2000;
    std::uint64_t baseBudget = 100000;
    std::uint64_t budgetPerNode = 16;
};

// The state of the current's propagation through one board (see
// deliverInput). Each level keeps its own, so two boards never share a depth
// or a budget.
struct Propagation {
    PropagationLimits limits;
    int depth = 0;
    bool draining = false;
    bool cutOff = false;
    std::uint64_t steps = 0;
    // The nodes on the board, counted as segments come and go.
    std::uint64_t nodes = 0;
    // Propagations cut off on this board so far (for tests and diagnostics).
    std::uint64_t cutOffs = 0;
    std::deque<IONode*> deferred;

    // The number of deliveries after which a propagation is cut off: the
    // base budget plus a share per node on the board.
    std::uint64_t budget() const { return limits.baseBudget + limits.budgetPerNode * nodes; }
};

} // namespace wirl
