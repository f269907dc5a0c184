// Fuzzes the level reader with every registered kind: whatever the bytes,
// loading either refuses the file with a message or gives a board that
// starts, runs, takes clicks on its segments and saves a text that reads
// back to the same board (id counters and half units aside).
#include "FuzzSupport.h"
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/Segment.h"

#include <algorithm>

using namespace wirl;

namespace {

// Reads a level, or nothing when the text is refused.
std::unique_ptr<Level> read(HeadlessHost& host, std::string_view text) {
    auto level = std::make_unique<Level>();
    level->attach(&host);
    host.current = level.get();
    if (auto error = level->loadText(text, "fuzz.clvl", "fuzz")) {
        if (error->message().empty()) fuzz::fail("a refusal without a message");
        host.current = nullptr;
        return nullptr;
    }
    return level;
}

// The saved text as the next load sees it: without the id counters of its
// header (every load makes its segments afresh and they count on from
// there), and with positions cut to the whole numbers a load reads (a
// cable stretched to an odd length sits on a half unit).
std::string asReadBack(const std::string& text) {
    const std::size_t records = text.find("\n101\n");
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        const bool header = records == std::string::npos || start <= records;
        const bool counter = header && (line.rfind("4 ", 0) == 0 || line.rfind("10 ", 0) == 0);
        std::string kept(line);
        if (!header && (line.rfind("105 ", 0) == 0 || line.rfind("106 ", 0) == 0)) {
            kept = kept.substr(0, kept.find('.'));
            if (kept.size() > 4 && kept.substr(4) == "-0") kept = kept.substr(0, 4) + "0";
        }
        if (!counter) out += kept + '\n';
        start = end + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static HeadlessHost host;
    // Sub-level gates look for their levels here: nothing to find.
    host.playlistFolder = "/nonexistent/wirl-fuzz";
    fuzz::silenceLog();
    auto level = read(host, fuzz::asText(data, size));
    if (!level) return 0;

    // What is saved reads back without a complaint, and from the second
    // save on nothing changes: a hand-written file may settle once (lines of
    // a record in an unusual order, half units), never drift.
    const std::string saved = level->serializeLevel();
    {
        auto again = read(host, saved);
        if (!again) fuzz::fail("the saved text of a loaded level is refused");
        const std::string second = again->serializeLevel();
        auto third = read(host, second);
        if (!third) fuzz::fail("the second save of a loaded level is refused");
        const std::string savedAgain = third->serializeLevel();
        if (asReadBack(savedAgain) != asReadBack(second))
            fuzz::fail("saving a level read from its own save changes it:\n--- second save\n" + second +
                       "--- third save\n" + savedAgain);
    }
    host.current = level.get();

    level->start();
    level->simulate(0.25f);
    // Press and release on a few segments, letting time pass between.
    const std::size_t count = std::min<std::size_t>(level->segments.size(), 16);
    for (std::size_t i = 0; i < count && i < level->segments.size(); ++i) {
        const sf::Vector2f at = level->segments[i]->position;
        bool hit = false;
        level->handleClick(at.x, at.y, 0, hit, false);
        level->handleClick(at.x, at.y, 1, hit, false);
        level->simulate(0.1f);
    }
    for (int i = 0; i < 3; ++i) level->simulate(1.f);
    level->removeUnlinked();
    level->simulate(0.1f);
    (void)level->serializeLevel();
    host.current = nullptr;
    return 0;
}
