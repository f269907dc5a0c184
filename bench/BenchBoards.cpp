/*
 * Provides the boards and helpers the benchmarks use. Level text is written directly by LevelText,
 * which numbers nodes from a running id so each segment links to the node ids just before and
 * after its own. Mixed boards are instead built through the segment factory in a headless level
 * and serialised. countEvaluated briefly replaces the level's update counter with a marker and
 * counts the segments stamped with it. The rest finds the official level with the most segment
 * records, writes a temporary level folder, and reads resident memory.
 */
#include "BenchBoards.h"

#include "base/TextFile.h"
#include "board/SegmentFactory.h"
#include "gates/OnOffSegment.h"

#include <fstream>
#include <iterator>
#include <malloc.h>
#include <random>
#include <sstream>
#include <unistd.h>

namespace wirl::bench {

void Feed::createNodes() {
    // Centres the single output horizontally on the top edge: with width 200 it sits at x = 100 -
    // nodeSize/2.
    addNode(0, static_cast<float>(width) / 2 - nodeSize / 2, 0, kOutput);
}

Feed* makeFeed(Level& level) {
    auto* f = new Feed();
    f->width = f->height = 200;
    f->saveable = false;
    finishFactory(f, level);
    return f;
}

void connect(IONode& a, IONode& b) {
    a.link(b);
    b.link(a);
}

Cable* cableBetween(Level& level, IONode& out, IONode& in) {
    // Kind 1 is taken as a straight cable; `out` is linked both ways to endA and endB to `in`.
    auto* c = static_cast<Cable*>(SegmentFactory::instance().create(1, level));
    connect(out, *c->endA);
    connect(*c->endB, in);
    return c;
}

IONode* firstNode(Segment& s, std::uint32_t direction) {
    for (IONode* n : s.nodes)
        if (n->direction == direction && !n->linked) return n;
    return nullptr;
}

std::size_t countEvaluated(Level& level, const std::function<void()>& action) {
    const std::uint32_t saved = level.updateCounter;
    // Every stamp is reset to -1 before the action, so only segments evaluated under this marker
    // match; the real counter is restored afterwards.
    level.updateCounter = 0x7654321u;
    const auto stamp = static_cast<std::int32_t>(level.updateCounter);
    for (Segment* s : level.segments) s->evalStamp = -1;
    action();
    std::size_t n = 0;
    for (Segment* s : level.segments) n += s->evalStamp == stamp ? 1 : 0;
    level.updateCounter = saved;
    return n;
}

namespace {

struct LevelText {
    std::string out;
    std::uint32_t nextId = 0;

    // A negative peer writes the "0" linked flag and leaves the node unlinked.
    void node(std::uint32_t id, int dir, int idx, long long peer) {
        out += "109\n110 " + std::to_string(id) + "\n115 " + std::to_string(dir) + "\n111 " +
               std::to_string(idx) + "\n112 " + (peer >= 0 ? "1" : "0") + "\n113 " + std::to_string(peer) +
               "\n114\n\n";
    }
    void battery(int x, int y) {
        out += "101\n102 6\n105 " + std::to_string(x) + "\n106 " + std::to_string(y) +
               "\n107 0\n116\nhascap 0\npcap 0\n117\n\n";
        // The battery's output links to id nextId + 1, the input node of the cable that follows.
        node(nextId, 1, 0, nextId + 1);
        nextId += 1;
    }
    // A straight cable whose input is linked to the node before it; its
    // output is linked to the next node unless it is the last one.
    void cable(int x, int y, bool last) {
        out += "101\n102 1\n103 100\n104 18\n105 " + std::to_string(x) + "\n106 " + std::to_string(y) +
               "\n107 0\n116\ncabletype 0\n117\n\n";
        const std::uint32_t a = nextId, b = nextId + 1;
        // a - 1 is the previous segment's output node, either the battery's or the prior cable's
        // second node.
        node(a, 0, 0, a - 1);
        node(b, 1, 1, last ? -1 : static_cast<long long>(b + 1));
        nextId += 2;
    }
};

std::string header(int segments) {
    return "8 1\n4 " + std::to_string(segments * 2) + "\n";
}

} // namespace

std::string generateChains(int count) {
    LevelText t;
    t.out = header(count);
    t.out.reserve(static_cast<std::size_t>(count) * 260);
    for (int i = 0; i < count; ++i) {
        // Every 100 segments form one row 300 units lower: i = 205 gives inChain 5, y 600, a cable
        // at x 550; inChain 99 is the row's last cable.
        const int inChain = i % 100;
        const int y = (i / 100) * 300;
        if (inChain == 0)
            t.battery(0, y);
        else
            t.cable(inChain * 100 + 50, y, inChain == 99);
    }
    return t.out;
}

std::string generateCableChain(int cables) {
    LevelText t;
    t.out = header(cables + 1);
    t.out.reserve(static_cast<std::size_t>(cables + 1) * 260);
    t.battery(0, 0);
    for (int i = 0; i < cables; ++i) {
        // Rows of 1000 cables, so the board stays a sensible size.
        const int x = (i % 1000) * 100 + 150, y = (i / 1000) * 300;
        // Only the final cable leaves its output unlinked.
        t.cable(x, y, i + 1 == cables);
    }
    return t.out;
}

std::string mixedBoardText(int wanted) {
    static const std::uint32_t kinds[] = {6, 20, 8, 2, 3, 9, 10, 22, 18, 27, 28, 24, 21, 26, 4, 12};
    constexpr int kKinds = static_cast<int>(sizeof(kinds) / sizeof(kinds[0]));
    HeadlessHost host;
    Level level;
    level.attach(&host);
    // A block holds 16 gates and 15 cables, 31 segments, so wanted 5000 gives (5000 + 30) / 31 =
    // 162 blocks, 5022 segments.
    const int blocks = (wanted + 2 * kKinds - 2) / (2 * kKinds - 1);
    for (int b = 0; b < blocks; ++b) {
        // Four blocks per row, 9000 apart, since a block spans 16 × 500.
        const float y = static_cast<float>(b / 4) * 500.f;
        const float x0 = static_cast<float>(b % 4) * 9000.f;
        Segment* prev = nullptr;
        for (int k = 0; k < kKinds; ++k) {
            Segment* s = SegmentFactory::instance().create(kinds[k], level);
            s->setPosition(x0 + static_cast<float>(k) * 500.f, y);
            // Switches are on in even blocks and off in odd ones.
            if (auto* sw = dynamic_cast<OnOffSegment*>(s)) sw->active = b % 2 == 0;
            IONode* in = firstNode(*s, kInput);
            IONode* out = prev ? firstNode(*prev, kOutput) : nullptr;
            // The first gate of a block, or one with no free input, gets no cable.
            if (in && out) {
                Cable* c = cableBetween(level, *out, *in);
                // The cable sits halfway between the two gates.
                c->setPosition(x0 + static_cast<float>(k) * 500.f - 250.f, y);
            }
            prev = s;
        }
    }
    return level.serializeLevel();
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path largestOfficialLevel() {
    const std::filesystem::path folder =
        std::filesystem::path(WIRL_ASSETS_DIR) / "playlists" / "Wirl - Official";
    std::filesystem::path best;
    std::size_t bestCount = 0;
    std::error_code ec;
    // With the error code, a missing folder yields no entries and so an empty path.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".clvl") continue;
        std::istringstream lines(readText(entry.path()));
        std::size_t records = 0;
        for (std::string line; std::getline(lines, line);)
            if (line == "101" || line == "101\r") ++records;
        // Strictly greater, so on a tie the first file found is kept.
        if (records > bestCount) {
            bestCount = records;
            best = entry.path();
        }
    }
    return best;
}

TempLevel::TempLevel(const std::string& text) {
    std::mt19937_64 rng{std::random_device{}()};
    // A random suffix keeps concurrent runs in separate folders.
    dir = std::filesystem::temp_directory_path() / ("wirl_bench_" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    writeFileAtomic(dir / "big.clvl", text);
}

TempLevel::~TempLevel() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::uint64_t residentBytes() {
    // Freed heap still held by the allocator would otherwise count as resident.
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0, resident = 0;
    // statm gives total size, then resident size, both in pages.
    statm >> size >> resident;
    return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace wirl::bench
