#pragma once
// Boards for the benchmarks: level files generated as text, boards built
// through the factory, and a source segment whose current the bench sets.
#include "board/Cable.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/Segment.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wirl::bench {

// A segment with one output whose current the bench sets (not registered).
class Feed : public Segment {
public:
    void createNodes() override;
    void set(std::uint32_t value) { nodes[0]->setCurrent(value); }
    IONode& out() { return *nodes[0]; }
};
Feed* makeFeed(Level& level);

// Links two nodes both ways, as build mode does.
void connect(IONode& a, IONode& b);
// A straight cable from `out` to `in`.
Cable* cableBetween(Level& level, IONode& out, IONode& in);
IONode* firstNode(Segment& s, std::uint32_t direction);

// Segments evaluated (onInputChanged run at least once) by `action`, found
// by the evaluation stamp.
std::size_t countEvaluated(Level& level, const std::function<void()>& action);

// Level text of `count` segments: chains of one battery and 99 straight
// cables, every cable linked to the one before it.
std::string generateChains(int count);
// Level text of one battery feeding a single chain of `cables` straight cables.
std::string generateCableChain(int cables);

// Level text of a board of mixed gates, built through the factory: blocks
// of battery, on/off switch, NOT, AND, OR, XOR, NOR, Equal, memory,
// flip-flop, timer, colour switcher, If Else, both splitters and a target,
// each joined to the next by a straight cable; about `wanted` segments.
std::string mixedBoardText(int wanted);

// The level file of the official playlist with the most segments, or an
// empty path when there is none.
std::filesystem::path largestOfficialLevel();
// The whole file as text (empty when it cannot be read).
std::string readText(const std::filesystem::path& path);

// A playlist folder in the temporary folder holding "big.clvl"; removed on
// destruction.
struct TempLevel {
    std::filesystem::path dir;
    explicit TempLevel(const std::string& text);
    ~TempLevel();
    TempLevel(const TempLevel&) = delete;
    TempLevel& operator=(const TempLevel&) = delete;
};

// Resident bytes of this process (from /proc/self/statm), after handing free
// heap memory back to the system.
std::uint64_t residentBytes();

} // namespace wirl::bench
