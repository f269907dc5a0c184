#pragma once
// Helpers shared by the fuzz targets.
#include "base/Log.h"
#include "base/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace wirl::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The game's log would drown the fuzzer's own output.
inline void silenceLog() {
    static std::ostream quiet(nullptr);
    setLogStream(&quiet);
}

// The lines of a text, split and decoded the way files are read.
inline std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) lines.emplace_back(line);
    return lines;
}

// A broken promise of the code under test: report it and stop, so the
// fuzzer keeps the input.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

} // namespace wirl::fuzz
