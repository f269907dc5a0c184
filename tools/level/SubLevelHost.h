#pragma once
#include "board/HeadlessHost.h"
#include "board/Level.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wirl {
class SubLevelGate;
}

namespace wirl::leveltool {

// A host without a display that follows sub-level gates as the game does: a
// click on a gate opens its inner level, read afresh from the level file of
// the top level's folder that carries the gate's level id, and hands it the
// gate's currents; `back` (Escape in the game) returns to the level the
// inner one was opened from and gives the gate the inner level's results.
// Play never writes a level, so every opening starts the inner level anew.
class SubLevelHost : public HeadlessHost {
public:
    // The level played first; it must outlive the host's use.
    void setTop(Level& top);
    // The level being played: the innermost one opened.
    Level& active();
    const Level& active() const;
    // How many inner levels are open, and the k-th of them (0 the outermost).
    std::size_t depth() const { return stack_.size(); }
    const Level& opened(std::size_t k) const { return *stack_[k].level; }
    // Leaves the innermost level; false at the top.
    bool back();

    bool openSubLevel(Segment& gate) override;

private:
    struct Frame {
        std::unique_ptr<Level> level;
        SubLevelGate* gate = nullptr;
    };
    // The level file with the given id in the top level's folder.
    const std::filesystem::path* fileOf(std::int32_t id);

    Level* top_ = nullptr;
    std::vector<Frame> stack_;
    bool indexed_ = false;
    std::map<std::int32_t, std::filesystem::path> files_;
};

} // namespace wirl::leveltool
