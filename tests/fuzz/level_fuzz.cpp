// Fuzzes the level reader with every registered kind: whatever the bytes,
// loading either refuses the file with a message or gives a board that
// starts, runs and saves without a fault.
#include "board/HeadlessHost.h"
#include "board/Level.h"
#include "board/Log.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static wirl::HeadlessHost host;
    // The game's log would drown the fuzzer's own output.
    static std::ostream quiet(nullptr);
    wirl::setLogStream(&quiet);
    wirl::Level level;
    level.attach(&host);
    host.current = &level;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto error = level.loadText(text, "fuzz.clvl", "fuzz")) {
        (void)error->message();
        host.current = nullptr;
        return 0;
    }
    level.start();
    for (int i = 0; i < 3; ++i) level.simulate(0.25f);
    bool hit = false;
    level.handleClick(0, 0, 0, hit, false);
    level.handleClick(0, 0, 1, hit, false);
    (void)level.serializeLevel();
    host.current = nullptr;
    return 0;
}
