#include "TestKinds.h"
#include "board/Cable.h"

#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::test;

namespace {
// A chain of inverters fed by a battery; returns the inverters.
std::vector<Inverter*> inverterChain(Level& l, int n) {
    std::vector<Inverter*> chain;
    IONode* prev = make(l, 6)->nodes[0];
    for (int i = 0; i < n; ++i) {
        Inverter* inv = makeInverter(l, static_cast<float>(i) * 250.f, 0);
        connect(*prev, *inv->nodes[1]);
        prev = inv->nodes[0];
        chain.push_back(inv);
    }
    return chain;
}
} // namespace

TEST(Propagation, DeepChainsGiveThePlainDepthFirstResult) {
    // The same board with a tiny depth limit (queued deliveries) and with a
    // depth that never queues gives the same currents everywhere.
    std::vector<std::uint32_t> results[2];
    const int depths[2] = {1000000, 3};
    for (int k = 0; k < 2; ++k) {
        Board b;
        b.level->propagation.limits = {depths[k], 100000, 16};
        auto chain = inverterChain(*b.level, 500);
        for (Inverter* inv : chain) results[k].push_back(inv->nodes[0]->current);
        EXPECT_EQ(chain.back()->nodes[0]->current, 500 % 2 == 0 ? 1u : 0u);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST(Propagation, LongCableChainDoesNotOverflowTheStack) {
    Board b;
    IONode* prev = make(*b.level, 6)->nodes[0];
    std::vector<Cable*> cables;
    const int n = 200000;
    // Join the cables first (nothing flows), then feed the chain at once.
    Cable* first = nullptr;
    for (int i = 0; i < n; ++i) {
        auto* c = static_cast<Cable*>(make(*b.level, 1, static_cast<float>(i) * 100.f, 0));
        c->endA->direction = kInput;
        c->endB->direction = kOutput;
        if (!first)
            first = c;
        else
            connect(*cables.back()->endB, *c->endA);
        cables.push_back(c);
    }
    Target* t = makeTarget(*b.level);
    connect(*cables.back()->endB, *t->nodes[0]);
    connect(*prev, *first->endA);
    EXPECT_EQ(t->nodes[0]->current, 1u);
    EXPECT_EQ(b.level->propagation.cutOffs, 0u);
}

TEST(Propagation, LongChainOfOpenCablesTakesItsDirectionWithoutOverflow) {
    // Cable ends stored without a direction take it from what they are
    // joined to, cable after cable along the chain, when the battery joins.
    Board b;
    const int n = 300000;
    std::vector<Cable*> cables;
    for (int i = 0; i < n; ++i) {
        auto* c = static_cast<Cable*>(make(*b.level, 1, static_cast<float>(i) * 100.f, 0));
        if (!cables.empty()) connect(*cables.back()->endB, *c->endA);
        cables.push_back(c);
    }
    Target* t = makeTarget(*b.level);
    connect(*cables.back()->endB, *t->nodes[0]);
    connect(*make(*b.level, 6)->nodes[0], *cables.front()->endA);
    EXPECT_EQ(cables.front()->endA->direction, kInput);
    EXPECT_EQ(cables.back()->endB->direction, kOutput);
    EXPECT_EQ(t->nodes[0]->current, 1u);
}

TEST(Propagation, SelfFedInverterIsCutOffAndTheBoardGoesOn) {
    Board b;
    Inverter* inv = makeInverter(*b.level);
    const auto before = b.level->propagation.cutOffs;
    connect(*inv->nodes[0], *inv->nodes[1]);
    const auto after = b.level->propagation.cutOffs;
    EXPECT_GE(after, before + 1);
    // Each board keeps its own propagation: a board beside it is untouched.
    Board other;
    EXPECT_EQ(inverterChain(*other.level, 3).back()->nodes[0]->current, 0u);
    EXPECT_EQ(other.level->propagation.cutOffs, 0u);
    // A later change on another part of the board propagates normally.
    auto chain = inverterChain(*b.level, 3);
    EXPECT_EQ(chain.back()->nodes[0]->current, 0u);
    EXPECT_EQ(b.level->propagation.cutOffs, after);
}

TEST(Propagation, RingOfInvertersIsCutOff) {
    Board b;
    std::vector<Inverter*> ring;
    for (int i = 0; i < 3; ++i) ring.push_back(makeInverter(*b.level, static_cast<float>(i) * 300.f, 0));
    const auto before = b.level->propagation.cutOffs;
    connect(*ring[0]->nodes[0], *ring[1]->nodes[1]);
    connect(*ring[1]->nodes[0], *ring[2]->nodes[1]);
    connect(*ring[2]->nodes[0], *ring[0]->nodes[1]);
    EXPECT_GE(b.level->propagation.cutOffs, before + 1);
}

TEST(Propagation, EvenRingSettles) {
    // Two inverters in a ring hold a stable state: no cut-off.
    Board b;
    Inverter* a = makeInverter(*b.level, 0, 0);
    Inverter* c = makeInverter(*b.level, 300, 0);
    const auto before = b.level->propagation.cutOffs;
    connect(*a->nodes[0], *c->nodes[1]);
    connect(*c->nodes[0], *a->nodes[1]);
    EXPECT_EQ(b.level->propagation.cutOffs, before);
    EXPECT_NE(a->nodes[0]->current, c->nodes[0]->current);
}
