#pragma once
// Small kinds used only by the board tests: an inverter, a two-input AND,
// a target and a bomb, built the way every kind is.
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/LevelRoles.h"
#include "board/Segment.h"

#include <filesystem>
#include <memory>

namespace wirl::test {

// Type codes the tests register for their kinds (outside the game's range).
enum : std::uint32_t { kTestInverter = 900, kTestAnd = 901 };

class Inverter : public Segment {
public:
    int evaluations = 0;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
};

class AndGate : public Segment {
public:
    int evaluations = 0;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
};

class Target : public Segment, public LevelTarget {
public:
    int winAnimations = 0, startAnimations = 0;
    void createNodes() override;
    bool isPowered() const override { return !nodes.empty() && nodes[0]->current != 0; }
    void startWinAnimation() override { ++winAnimations; }
    void startStartAnimation() override { ++startAnimations; }
};

class Bomb : public Segment, public LevelBomb {
public:
    void createNodes() override;
    bool isTriggered() const override { return !nodes.empty() && nodes[0]->current != 0; }
};

Inverter* makeInverter(Level& l, float x = 0, float y = 0);
AndGate* makeAnd(Level& l, float x = 0, float y = 0);
Target* makeTarget(Level& l, float x = 0, float y = 0);
Bomb* makeBomb(Level& l, float x = 0, float y = 0);
Segment* make(Level& l, std::uint32_t typeCode, float x = 0, float y = 0);

// Links two nodes both ways, as build mode does.
void connect(IONode& a, IONode& b);

// A temporary folder removed at the end of the test.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
};

// A level attached to a headless host.
struct Board {
    HeadlessHost host;
    std::unique_ptr<Level> level = std::make_unique<Level>();
    Board() {
        level->attach(&host);
        host.current = level.get();
    }
};

} // namespace wirl::test
