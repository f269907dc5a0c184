#pragma once
// Shared helpers for the gate tests: a level on a headless host, kinds made
// through the factory as a level file would, and a source whose current the
// test sets.
#include "board/HeadlessHost.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "board/SegmentFactory.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace wirl::gatetest {

// A segment with one output whose current the test sets (not registered).
class Source : public Segment {
public:
    void createNodes() override;
    void set(std::uint32_t value);
    IONode& out() { return *nodes[0]; }
};

// A segment with one input that records what arrives (not registered).
class Probe : public Segment {
public:
    int evaluations = 0;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
    IONode& in() { return *nodes[0]; }
    std::uint32_t value() const { return nodes[0]->current; }
};

struct Board;

// A level read from text written to the board's folder, started when it
// loads; `error` says why it was refused.
struct Loaded {
    std::unique_ptr<Level> level;
    std::optional<LevelLoadError> error;
};
Loaded loadText(Board& b, const std::string& name, const std::string& text);

// Links two nodes both ways, as build mode does.
void connect(IONode& a, IONode& b);

struct Board {
    HeadlessHost host;
    std::unique_ptr<Level> level = std::make_unique<Level>();
    Board();
    // A kind by type code through the factory (as the palette or a file would).
    Segment* make(std::uint32_t typeCode, float x = 0, float y = 0);
    template <typename T> T* make(std::uint32_t typeCode, float x = 0, float y = 0) {
        return dynamic_cast<T*>(make(typeCode, x, y));
    }
    Source* source(float x = -1000, float y = 0);
    Probe* probe(float x = 1000, float y = 0);
    // Feeds node `in` from a new source; returns the source.
    Source* feed(IONode& in, std::uint32_t value = 0);
    // Connects node `out` to a new probe; returns the probe.
    Probe* watch(IONode& out);
    // Runs the level's per-frame work (no drawing) for `seconds` in steps of dt.
    void run(float seconds, float dt = 0.01f);
    // Saves the level to a temporary folder and loads it into a new level.
    std::unique_ptr<Level> roundTrip();
    std::filesystem::path folder;
    ~Board();
};

} // namespace wirl::gatetest
