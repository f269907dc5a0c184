#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace wirl {

// The 64-bit FNV-1a hash of some bytes, as 16 hex digits: a short, stable
// name for a text (a board's digest, a file named after a path).
inline std::string fnv1aHex(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

} // namespace wirl
