/*
 * Implements the shared gate-test board: a Level attached to a headless host, plus a temporary
 * folder with a random name that the host uses as its playlist folder and that the destructor
 * removes. Source and Probe are built directly, not through the factory's type-code table: 200
 * units square, with saveable set to false. Sources and probes are linked both ways to the nodes
 * under test. Tests move time forward with run. They check persistence with roundTrip, which saves
 * and loads into a fresh level on the same host, or with loadText, which writes text into the
 * folder and loads that file.
 */
#include "GateFixture.h"

#include <fstream>
#include <random>

namespace wirl::gatetest {

void Source::createNodes() {
    // The single output sits at the right edge: with width 200 it is at x = 100 - nodeSize / 2.
    // Probe mirrors this at the left edge.
    addNode(0, static_cast<float>(width) / 2 - nodeSize / 2, 0, kOutput);
}

void Source::set(std::uint32_t value) {
    ownCurrent = value;
    nodes[0]->setCurrent(value);
}

void Probe::createNodes() {
    addNode(0, -static_cast<float>(width) / 2 + nodeSize / 2, 0, kInput);
}

void Probe::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    // Counted after the base handling, so evaluations is the number of input changes that reached
    // the probe.
    ++evaluations;
}

void connect(IONode& a, IONode& b) {
    a.link(b);
    b.link(a);
}

Board::Board() {
    level->attach(&host);
    host.current = level.get();
    // A random 64-bit suffix keeps boards from sharing one folder.
    std::mt19937_64 rng{std::random_device{}()};
    folder = std::filesystem::temp_directory_path() / ("wirl_gates_" + std::to_string(rng()));
    std::filesystem::create_directories(folder);
    host.playlistFolder = folder;
}

Board::~Board() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder, ec);
}

Segment* Board::make(std::uint32_t typeCode, float x, float y) {
    Segment* s = SegmentFactory::instance().create(typeCode, *level);
    if (s) s->setPosition(x, y);
    return s;
}

namespace {
template <typename T> T* build(Level& l, float x, float y) {
    auto* s = new T();
    s->width = s->height = 200;
    s->saveable = false;
    finishFactory(s, l);
    s->setPosition(x, y);
    return s;
}
} // namespace

Source* Board::source(float x, float y) {
    return build<Source>(*level, x, y);
}
Probe* Board::probe(float x, float y) {
    return build<Probe>(*level, x, y);
}

Source* Board::feed(IONode& in, std::uint32_t value) {
    Source* s = source();
    connect(s->out(), in);
    // Zero is skipped, so the output keeps the current it had when it was made.
    if (value != 0) s->set(value);
    return s;
}

Probe* Board::watch(IONode& out) {
    Probe* p = probe();
    connect(out, p->in());
    return p;
}

void Board::run(float seconds, float dt) {
    // Adding 0.5 before truncating rounds to the nearest step: 0.5 s at 0.01 gives 50 steps even
    // if the division comes out at 49.999.
    const int steps = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < steps; ++i) level->simulate(dt);
}

Loaded loadText(Board& b, const std::string& name, const std::string& text) {
    const auto path = b.folder / (name + ".clvl");
    // The temporary stream is closed, and so flushed, at the end of this statement, before
    // loadFile reads the file.
    std::ofstream(path, std::ios::binary) << text;
    Loaded out{std::make_unique<Level>(), std::nullopt};
    out.level->attach(&b.host);
    out.error = out.level->loadFile(path, name);
    if (!out.error) out.level->start();
    return out;
}

std::unique_ptr<Level> Board::roundTrip() {
    // Saved under the host's playlist folder as roundtrip. The level-tool check reads it back from
    // folder / "roundtrip.clvl".
    level->fileName = "roundtrip";
    level->save();
    auto fresh = std::make_unique<Level>();
    fresh->attach(&host);
    // load returns an error value on failure, so a truthy result means refused.
    if (fresh->load("roundtrip")) return nullptr;
    fresh->start();
    return fresh;
}

} // namespace wirl::gatetest
