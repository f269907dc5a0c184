/*
 * Defines the test-only segment kinds and helpers. Every maker goes through one template that sets
 * the type code and size, calls finishFactory, then places the segment. The inverter and the AND
 * gate are also added to SegmentFactory during static initialisation under codes 900 and 901, so
 * make() and level loading can build them by code. connect links two nodes in both directions, and
 * TempDir makes a randomly named folder under the system temp directory and removes it when
 * destroyed.
 */
#include "TestKinds.h"

#include "board/SegmentFactory.h"

#include <random>

namespace wirl::test {

void Inverter::createNodes() {
    // Node 0 is the output on the right edge and node 1 the input on the left, each inset by half
    // a node; onInputChanged reads nodes[1] and writes nodes[0], so this order must match.
    addNode(0, static_cast<float>(width) / 2 - nodeSize / 2, 0, kOutput);
    addNode(1, -static_cast<float>(width) / 2 + nodeSize / 2, 0, kInput);
}

void Inverter::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    // The count lets tests see how many times the gate was evaluated.
    ++evaluations;
    const std::uint32_t out = nodes[1]->current == 0 ? 1u : 0u;
    ownCurrent = out;
    // setCurrent is called only when the value differs, so an input change that leaves the output
    // as it is does not push it onward again.
    if (nodes[0]->current != out) nodes[0]->setCurrent(out);
}

void AndGate::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    addNode(0, w / 2 - nodeSize / 2, 0, kOutput);
    // The two inputs sit a quarter of the height above and below the centre, e.g. ±100 for the
    // 400-high gate.
    addNode(1, -w / 2 + nodeSize / 2, h / 4, kInput);
    addNode(2, -w / 2 + nodeSize / 2, -h / 4, kInput);
}

void AndGate::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    ++evaluations;
    const std::uint32_t out = (nodes[1]->current != 0 && nodes[2]->current != 0) ? 1u : 0u;
    if (nodes[0]->current != out) nodes[0]->setCurrent(out);
}

void Target::createNodes() {
    addNode(0, -static_cast<float>(width) / 2 + nodeSize / 2, 0, kInput);
}
void Bomb::createNodes() {
    addNode(0, -static_cast<float>(width) / 2 + nodeSize / 2, 0, kInput);
}

namespace {
// Type code and size are set before finishFactory is called; the position is set only after it.
template <typename T> T* build(Level& l, std::uint32_t code, int w, int h, float x, float y) {
    auto* s = new T();
    s->typeCode = code;
    s->width = w;
    s->height = h;
    finishFactory(s, l);
    s->setPosition(x, y);
    return s;
}

// The lambda runs once during static initialisation; the bool exists only to make it run.
[[maybe_unused]] const bool registered = [] {
    auto& f = SegmentFactory::instance();
    f.addShort(kTestInverter, "TestInverter",
               [](Level& l) -> Segment* { return build<Inverter>(l, kTestInverter, 200, 200, 0, 0); });
    f.addShort(kTestAnd, "TestAnd",
               [](Level& l) -> Segment* { return build<AndGate>(l, kTestAnd, 200, 400, 0, 0); });
    return true;
}();
} // namespace

Inverter* makeInverter(Level& l, float x, float y) {
    return build<Inverter>(l, kTestInverter, 200, 200, x, y);
}
AndGate* makeAnd(Level& l, float x, float y) {
    return build<AndGate>(l, kTestAnd, 200, 400, x, y);
}
Target* makeTarget(Level& l, float x, float y) {
    // Target and Bomb take codes 12 and 11 but are not added to the factory above, so only
    // makeTarget and makeBomb produce these test classes.
    return build<Target>(l, 12, 200, 200, x, y);
}
Bomb* makeBomb(Level& l, float x, float y) {
    return build<Bomb>(l, 11, 200, 200, x, y);
}

Segment* make(Level& l, std::uint32_t typeCode, float x, float y) {
    // create can return null for an unregistered code; the position is then skipped and null is
    // returned.
    Segment* s = SegmentFactory::instance().create(typeCode, l);
    if (s) s->setPosition(x, y);
    return s;
}

void connect(IONode& a, IONode& b) {
    a.link(b);
    b.link(a);
}

TempDir::TempDir() {
    // A random 64-bit suffix seeded from random_device keeps parallel test runs out of each
    // other's folders.
    std::mt19937_64 rng{std::random_device{}()};
    path = std::filesystem::temp_directory_path() / ("wirl_test_" + std::to_string(rng()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

} // namespace wirl::test
