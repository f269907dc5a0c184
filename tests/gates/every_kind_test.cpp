// Every kind of the type-code table: made by its factory, saved, loaded back
// as the same kind with the same kind lines and links, and run headless.
#include "GateFixture.h"

#include "LevelTool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace wirl;
using namespace wirl::gatetest;

namespace {
// The type codes a level file can hold (36, the tone generator, is made only
// in build mode and never reloaded).
const std::uint32_t kCodes[] = {1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33, 34, 35, 37};

Segment* makeKind(Board& b, std::uint32_t code, float x, float y) {
    Segment* s = b.make(code, x, y);
    return s;
}
} // namespace

TEST(EveryKind, EachCodeIsRegisteredAndLoadsBackAsItself) {
    Board b;
    std::vector<Segment*> made;
    int i = 0;
    for (std::uint32_t code : kCodes) {
        ASSERT_NE(SegmentFactory::instance().find(code), nullptr) << "no kind registered for code " << code;
        Segment* s =
            makeKind(b, code, static_cast<float>((i % 8) * 1000), static_cast<float>((i / 8) * 1000));
        ASSERT_NE(s, nullptr) << code;
        made.push_back(s);
        ++i;
    }
    // Join each segment's first free output to the next segment's first free input.
    for (std::size_t k = 0; k + 1 < made.size(); ++k) {
        IONode* out = nullptr;
        IONode* in = nullptr;
        for (IONode* n : made[k]->nodes)
            if (!out && n->direction == kOutput && !n->linked) out = n;
        for (IONode* n : made[k + 1]->nodes)
            if (!in && n->direction == kInput && !n->linked) in = n;
        if (out && in) connect(*out, *in);
    }
    b.run(0.5f);
    auto loaded = b.roundTrip();
    ASSERT_TRUE(loaded);
    std::vector<Segment*> saved, reloaded;
    for (Segment* s : b.level->segments)
        if (s->saveable && s->typeCode != 0) saved.push_back(s);
    for (Segment* s : loaded->segments)
        if (s->saveable && s->typeCode != 0) reloaded.push_back(s);
    ASSERT_EQ(saved.size(), reloaded.size());
    for (std::size_t k = 0; k < saved.size(); ++k) {
        Segment* a = saved[k];
        Segment* c = reloaded[k];
        EXPECT_EQ(a->typeCode, c->typeCode) << k;
        EXPECT_EQ(typeid(*a), typeid(*c)) << "code " << a->typeCode;
        EXPECT_EQ(a->saveExtra(), c->saveExtra()) << "code " << a->typeCode;
        ASSERT_EQ(a->nodes.size(), c->nodes.size()) << "code " << a->typeCode;
        for (std::size_t n = 0; n < a->nodes.size(); ++n) {
            EXPECT_EQ(a->nodes[n]->id, c->nodes[n]->id) << "code " << a->typeCode;
            EXPECT_EQ(a->nodes[n]->linked, c->nodes[n]->linked) << "code " << a->typeCode;
            EXPECT_EQ(a->nodes[n]->peer ? a->nodes[n]->peer->id : 0u,
                      c->nodes[n]->peer ? c->nodes[n]->peer->id : 0u)
                << "code " << a->typeCode;
        }
    }
    // The reloaded board runs, is clicked everywhere and saves again.
    b.host.current = loaded.get();
    for (int step = 0; step < 50; ++step) loaded->simulate(0.02f);
    for (Segment* s : reloaded) {
        bool hit = false;
        loaded->handleClick(s->position.x, s->position.y, 0, hit, false);
        loaded->handleClick(s->position.x, s->position.y, 1, hit, false);
    }
    for (int step = 0; step < 50; ++step) loaded->simulate(0.02f);
    EXPECT_FALSE(loaded->serializeLevel().empty());
    b.host.current = b.level.get();

    // The level tool runs the same board from its file, without a display.
    std::ostringstream out, err;
    const std::string file = (b.folder / "roundtrip.clvl").string();
    ASSERT_EQ(leveltool::run({"run", file, "--seconds", "1"}, out, err), 0) << err.str();
    const auto json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["segments"].size(), saved.size());
}
