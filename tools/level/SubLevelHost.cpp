/*
 * Hosts nested levels for the level tool. A stack of frames holds each opened sub-level together
 * with the gate that opened it, and the active level is the top frame or, when the stack is empty,
 * the level given to setTop. openSubLevel finds the sub-level's file by the id in its header,
 * loads and starts it, then hands it the gate's current values. back pops the frame and passes the
 * exit gate's node currents to the opening gate. setTop must be called first, since openSubLevel
 * refuses without a top level.
 */
#include "SubLevelHost.h"

#include "base/TextFile.h"
#include "gates/SubLevelDataGate.h"
#include "gates/SubLevelGate.h"

#include <fstream>

namespace wirl::leveltool {

namespace {
// The level id a level file names in its header (the line "8 ID" before the
// first record), or none.
std::optional<std::int32_t> headerId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // Only the first 64 lines are scanned, and the scan stops at the "101" line, so a header id
    // below that is never found.
    for (int n = 0; n < 64 && std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "101") break; // the records begin
        if (line.rfind("8 ", 0) != 0) continue;
        const auto id = parseInteger(std::string_view(line).substr(2));
        // An unparsable or out-of-range id gives none at once rather than looking for a later "8 "
        // line.
        if (id && *id >= INT32_MIN && *id <= INT32_MAX) return static_cast<std::int32_t>(*id);
        return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

void SubLevelHost::setTop(Level& top) {
    top_ = &top;
    current = &top;
}

Level& SubLevelHost::active() {
    return stack_.empty() ? *top_ : *stack_.back().level;
}

const Level& SubLevelHost::active() const {
    return stack_.empty() ? *top_ : *stack_.back().level;
}

const std::filesystem::path* SubLevelHost::fileOf(std::int32_t id) {
    // The folder is indexed once, on the first lookup, so files added later are not seen.
    if (!indexed_) {
        indexed_ = true;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(playlistFolder, ec)) {
            if (entry.path().extension() != ".clvl" || !entry.is_regular_file(ec)) continue;
            // The first file of an id wins, as the game's catalogue keeps one.
            if (const auto found = headerId(entry.path())) files_.emplace(*found, entry.path());
        }
    }
    const auto it = files_.find(id);
    return it == files_.end() ? nullptr : &it->second;
}

bool SubLevelHost::openSubLevel(Segment& segment) {
    auto* gate = dynamic_cast<SubLevelGate*>(&segment);
    // Only a gate in the active level can open, so only the innermost level descends; id 0 means
    // no sub-level.
    if (!gate || !top_ || gate->level != &active() || gate->subLevelId == 0) return false;
    const std::filesystem::path* file = fileOf(static_cast<std::int32_t>(gate->subLevelId));
    if (!file) return false; // the game would create it; the tool writes nothing
    auto inner = std::make_unique<Level>();
    inner->attach(this);
    // A true result from loadFile is treated as failure, and nothing is pushed.
    if (inner->loadFile(*file, file->stem().string())) return false;
    const Level::SubLevelData values = gate->currentValues();
    stack_.push_back(Frame{std::move(inner), gate});
    Level& opened = *stack_.back().level;
    current = &opened;
    opened.start();
    opened.setSubLevelData(values);
    return true;
}

bool SubLevelHost::back() {
    if (stack_.empty()) return false;
    // The frame is moved out before the pop so the inner level stays alive while its exit gate is
    // read.
    Frame frame = std::move(stack_.back());
    stack_.pop_back();
    const auto* exit = dynamic_cast<const SubLevelDataGate*>(frame.level->exitGate);
    const std::vector<std::uint32_t> results = exit ? exit->nodeCurrents() : std::vector<std::uint32_t>{};
    current = &active();
    // With no exit gate, the opening gate receives no results.
    if (frame.gate && exit) frame.gate->applyResults(results, false);
    return true;
}

} // namespace wirl::leveltool
