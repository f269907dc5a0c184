// Propagation: the game's gates against a tight reference of the same
// depth-first scheme.
//
// Two circuits, each built twice:
//  - a chain of 100,000 NOT gates joined by straight cables, its input
//    toggled (every gate and every cable changes);
//  - a binary tree of AND gates over 65,536 leaves joined by straight
//    cables, one leaf switched off and on again (a path of 16 gates and 15
//    cables changes each way); the leaf walks the tree so the path differs
//    from one iteration to the next.
// The counter "evals" is the number of onInputChanged calls (gates and
// cables) per iteration, counted or derived outside the timed loop.
#include "BenchBoards.h"

#include "board/SegmentFactory.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace wirl::bench {
namespace {

constexpr int kChainGates = 100000;
constexpr int kTreeLevels = 16;              // 65,536 leaves
constexpr std::uint32_t kLeafStride = 40503; // odd: visits every leaf

// The value at the end of the NOT chain when its input is v.
std::uint32_t chainEnd(std::uint32_t v) {
    return ((kChainGates % 2 == 0) == (v != 0)) ? 1u : 0u;
}

// ---------------------------------------------------------------- game

struct GameNotChain {
    HeadlessHost host;
    std::unique_ptr<Level> level = std::make_unique<Level>();
    Feed* feed = nullptr;
    IONode* last = nullptr;

    explicit GameNotChain(int gates) {
        level->attach(&host);
        feed = makeFeed(*level);
        IONode* out = &feed->out();
        for (int i = 0; i < gates; ++i) {
            Segment* g = SegmentFactory::instance().create(8, *level);
            cableBetween(*level, *out, *firstNode(*g, kInput));
            out = firstNode(*g, kOutput);
        }
        last = out;
    }
};

struct GameAndTree {
    HeadlessHost host;
    std::unique_ptr<Level> level = std::make_unique<Level>();
    std::vector<Feed*> leaves;
    IONode* root = nullptr;

    explicit GameAndTree(int levels) {
        level->attach(&host);
        std::vector<IONode*> outs;
        for (int i = 0; i < (1 << levels); ++i) {
            leaves.push_back(makeFeed(*level));
            outs.push_back(&leaves.back()->out());
        }
        for (int l = 0; l < levels; ++l) {
            std::vector<IONode*> next;
            for (std::size_t i = 0; i < outs.size(); i += 2) {
                Segment* g = SegmentFactory::instance().create(2, *level);
                for (std::size_t k = 0; k < 2; ++k) {
                    IONode* in = firstNode(*g, kInput);
                    if (l == 0)
                        connect(*outs[i + k], *in); // the leaves feed the gates directly
                    else
                        cableBetween(*level, *outs[i + k], *in);
                }
                next.push_back(firstNode(*g, kOutput));
            }
            outs.swap(next);
        }
        root = outs.front();
        for (Feed* f : leaves) f->set(1);
    }
};

void BM_GameNotChain(benchmark::State& state) {
    GameNotChain chain(kChainGates);
    const std::size_t evals = countEvaluated(*chain.level, [&] { chain.feed->set(1); });
    if (evals != 2u * kChainGates) state.SkipWithError("the chain did not evaluate every gate and cable");
    std::uint32_t v = 1;
    for (auto _ : state) {
        v ^= 1u;
        chain.feed->set(v);
    }
    if (chain.last->current != chainEnd(v)) state.SkipWithError("wrong value at the end of the chain");
    state.counters["evals"] = static_cast<double>(evals);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(evals));
}
BENCHMARK(BM_GameNotChain)->Unit(benchmark::kMillisecond);

void BM_GameAndTree(benchmark::State& state) {
    GameAndTree tree(kTreeLevels);
    const std::size_t perToggle = countEvaluated(*tree.level, [&] { tree.leaves[0]->set(0); });
    tree.leaves[0]->set(1);
    if (perToggle != 2u * kTreeLevels - 1) state.SkipWithError("the toggle did not run up to the root");
    std::uint32_t leaf = 0;
    for (auto _ : state) {
        leaf = (leaf + kLeafStride) & ((1u << kTreeLevels) - 1);
        tree.leaves[leaf]->set(0);
        tree.leaves[leaf]->set(1);
    }
    if (tree.root->current != 1) state.SkipWithError("the root is not powered");
    const std::size_t evals = 2 * perToggle;
    state.counters["evals"] = static_cast<double>(evals);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(evals));
}
BENCHMARK(BM_GameAndTree);

// A million straight cables built in memory, the first one's input set.
void BM_GameCableChain(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HeadlessHost host;
    Level level;
    level.attach(&host);
    std::vector<Cable*> cables;
    cables.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* c = static_cast<Cable*>(SegmentFactory::instance().create(1, level));
        c->endA->direction = kInput;
        c->endB->direction = kOutput;
        if (!cables.empty()) {
            cables.back()->endB->link(*c->endA);
            c->endA->link(*cables.back()->endB);
        }
        cables.push_back(c);
    }
    std::uint32_t v = 0;
    for (auto _ : state) {
        v = v == 1 ? 0 : 1;
        cables.front()->endA->setCurrent(v);
        if (cables.back()->endB->current != v) state.SkipWithError("current did not arrive");
    }
    state.counters["evals"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GameCableChain)->Arg(1000000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- reference
//
// Plain structs: a node holds a current, its peer and its owner; a segment
// has one virtual operation. Setting an output hands the value to the peer
// input and calls its owner; past a fixed depth the call is queued and run
// once the stack has unwound, as the game does.

namespace ref {

struct Segment;
struct Node {
    std::uint32_t current = 0;
    Node* peer = nullptr;
    Segment* owner = nullptr;
};
struct Segment {
    virtual ~Segment() = default;
    virtual void onInputChanged(Node& node) = 0;
};

constexpr int kMaxDepth = 2000;
int g_depth = 0;
bool g_draining = false;
std::vector<Node*> g_deferred;

void deliver(Node& in) {
    if (g_depth >= kMaxDepth) {
        g_deferred.push_back(&in);
        return;
    }
    ++g_depth;
    in.owner->onInputChanged(in);
    --g_depth;
    if (g_depth == 0 && !g_draining) {
        g_draining = true;
        for (std::size_t i = 0; i < g_deferred.size(); ++i) {
            ++g_depth;
            g_deferred[i]->owner->onInputChanged(*g_deferred[i]);
            --g_depth;
        }
        g_deferred.clear();
        g_draining = false;
    }
}

void setOutput(Node& out, std::uint32_t v) {
    out.current = v;
    if (Node* p = out.peer) {
        p->current = v;
        deliver(*p);
    }
}

void link(Node& out, Node& in) {
    out.peer = &in;
    in.peer = &out;
}

struct Not : Segment {
    Node in, out;
    Not() { in.owner = out.owner = this; }
    void onInputChanged(Node&) override {
        const std::uint32_t v = in.current != 0 ? 0u : 1u;
        if (out.current != v) setOutput(out, v);
    }
};

struct Wire : Segment {
    Node in, out;
    Wire() { in.owner = out.owner = this; }
    void onInputChanged(Node&) override {
        if (out.current != in.current) setOutput(out, in.current);
    }
};

struct And : Segment {
    Node a, b, out;
    And() { a.owner = b.owner = out.owner = this; }
    void onInputChanged(Node&) override {
        const std::uint32_t v = (a.current != 0 && b.current != 0) ? 1u : 0u;
        if (out.current != v) setOutput(out, v);
    }
};

// Joins `out` to `in` through a new wire.
void wire(std::vector<std::unique_ptr<Segment>>& all, Node& out, Node& in) {
    auto w = std::make_unique<Wire>();
    link(out, w->in);
    link(w->out, in);
    all.push_back(std::move(w));
}

} // namespace ref

void BM_RefNotChain(benchmark::State& state) {
    std::vector<std::unique_ptr<ref::Segment>> all;
    ref::Node feed;
    ref::Node* out = &feed;
    for (int i = 0; i < kChainGates; ++i) {
        auto g = std::make_unique<ref::Not>();
        ref::wire(all, *out, g->in);
        out = &g->out;
        all.push_back(std::move(g));
    }
    // Settle: every gate starts from the value its input gives it.
    for (auto& s : all)
        if (auto* g = dynamic_cast<ref::Not*>(s.get())) g->onInputChanged(g->in);
    ref::setOutput(feed, 1);
    ref::setOutput(feed, 0);
    std::uint32_t v = 0;
    for (auto _ : state) {
        v ^= 1u;
        ref::setOutput(feed, v);
    }
    if (out->current != chainEnd(v)) state.SkipWithError("wrong value at the end of the chain");
    state.counters["evals"] = 2.0 * kChainGates;
    state.SetItemsProcessed(state.iterations() * 2 * kChainGates);
}
BENCHMARK(BM_RefNotChain)->Unit(benchmark::kMillisecond);

void BM_RefAndTree(benchmark::State& state) {
    std::vector<std::unique_ptr<ref::Segment>> all;
    std::vector<ref::Node> leaves(1u << kTreeLevels);
    std::vector<ref::Node*> outs;
    for (ref::Node& l : leaves) outs.push_back(&l);
    for (int l = 0; l < kTreeLevels; ++l) {
        std::vector<ref::Node*> next;
        for (std::size_t i = 0; i < outs.size(); i += 2) {
            auto g = std::make_unique<ref::And>();
            if (l == 0) {
                ref::link(*outs[i], g->a);
                ref::link(*outs[i + 1], g->b);
            } else {
                ref::wire(all, *outs[i], g->a);
                ref::wire(all, *outs[i + 1], g->b);
            }
            next.push_back(&g->out);
            all.push_back(std::move(g));
        }
        outs.swap(next);
    }
    for (ref::Node& l : leaves) ref::setOutput(l, 1);
    std::uint32_t leaf = 0;
    for (auto _ : state) {
        leaf = (leaf + kLeafStride) & ((1u << kTreeLevels) - 1);
        ref::setOutput(leaves[leaf], 0);
        ref::setOutput(leaves[leaf], 1);
    }
    if (outs.front()->current != 1) state.SkipWithError("the root is not powered");
    const int evals = 2 * (2 * kTreeLevels - 1);
    state.counters["evals"] = evals;
    state.SetItemsProcessed(state.iterations() * evals);
}
BENCHMARK(BM_RefAndTree);

} // namespace
} // namespace wirl::bench
