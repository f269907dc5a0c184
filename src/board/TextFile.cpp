/*
 * Reads and writes the game's text files. Files are read whole or line by line, and lines that are
 * not UTF-8 are converted as Windows-1252. A file is replaced through a temporary file and a
 * rename. Small parsers and a formatter handle the key and number fields of a line. Readers split
 * on '\n' and strip one trailing '\r', so either line ending reads alike.
 */
#include "TextFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace wirl {

// Judges only the byte pattern: the lead byte gives a length of 1 to 4, and each following byte
// must be a continuation byte. A sequence cut short by the end of the text fails.
bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = 0;
        if (c < 0x80)
            len = 1;
        else if ((c >> 5) == 0x6)
            len = 2;
        else if ((c >> 4) == 0xE)
            len = 3;
        else if ((c >> 3) == 0x1E)
            len = 4;
        else
            return false;
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += len;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view s) {
    // 0x80..0x9F differ from Latin-1; the rest maps to the same code point.
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        // Every mapped code point is below 0x10000, so at most three bytes are written; 0xE9, for
        // instance, maps to itself and becomes 0xC3 0xA9.
        char32_t cp = c < 0x80 ? c : (c < 0xA0 ? high[c - 0x80] : c);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    in.seekg(0, std::ios::end);
    // The size comes from seeking to the end; an empty file gives an empty string, not nullopt.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.read(data.data(), size);
        // Trims the string to the bytes actually read if fewer arrived.
        data.resize(static_cast<std::size_t>(in.gcount()));
    }
    return data;
}

bool LineCursor::next(std::string_view& line) {
    // Text ending in a newline yields no trailing empty line: for a, newline, b, newline, the
    // cursor gives a and b, and pos_ then lies past the end.
    if (pos_ >= text_.size()) return false;
    const void* hit = std::memchr(text_.data() + pos_, '\n', text_.size() - pos_);
    const std::size_t end =
        hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The UTF-8 check runs only once a byte at or above 0x80 is seen. A converted line points into
    // decoded_, so it stays valid only until the next call.
    for (char c : line) {
        if (static_cast<unsigned char>(c) < 0x80) continue;
        if (!isValidUtf8(line)) {
            decoded_ = windows1252ToUtf8(line);
            line = decoded_;
        }
        break;
    }
    return true;
}

std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string data = buffer.str();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string_view line(data.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Unlike LineCursor, this checks every line and copies each into its own string.
        lines.emplace_back(isValidUtf8(line) ? std::string(line) : windows1252ToUtf8(line));
        start = end + 1;
    }
    return lines;
}

bool writeFileAtomic(const std::filesystem::path& file, std::string_view content, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [error](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    auto errnoText = [](const std::string& what, const fs::path& path) {
        return what + " " + path.string() + ": " + std::strerror(errno);
    };
    static std::atomic<unsigned> counter{0};
    fs::path temp = file;
    // The process id and a shared counter give each call its own temporary name. O_EXCL makes open
    // fail rather than reuse an existing file.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errnoText("cannot create", temp));
    bool ok = true;
    std::string why;
    const char* data = content.data();
    std::size_t left = content.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        // An interrupted write is retried; a zero or negative count ends the loop, so it cannot
        // spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            why = errnoText("cannot write", temp);
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data is on disk before the rename makes it visible.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = errnoText("cannot flush", temp);
    }
    // The file is closed on every path; a close error is reported only when nothing failed before,
    // so the first cause is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText("cannot close", temp);
    }
    // The rename replaces the target in one step, so readers see either the old or the new
    // content.
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        why = errnoText("cannot rename over", file);
    }
    if (!ok) {
        std::error_code ec;
        // On any failure the temporary file is removed and the target is left as it was.
        fs::remove(temp, ec);
        return fail(why);
    }
    return true;
}

KeyValue splitLine(std::string_view line) {
    // Splits at the first space: "a b c" gives key a and value "b c"; with no space the value is
    // empty.
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

namespace {
std::string_view skipBlanks(std::string_view t) {
    size_t i = 0;
    while (i < t.size() &&
           (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r' || t[i] == '\f' || t[i] == '\v'))
        ++i;
    return t.substr(i);
}
} // namespace

std::optional<long long> parseInteger(std::string_view text) {
    text = skipBlanks(text);
    // The sign is taken off by hand because from_chars on an unsigned type accepts none; text
    // after the digits is ignored, so 12x reads as 12.
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    unsigned long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr == text.data()) return std::nullopt;
    // Magnitudes above the long long maximum are rejected before the sign is applied.
    if (value > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
    long long v = static_cast<long long>(value);
    return negative ? -v : v;
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
    auto v = parseInteger(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<double> parseDecimal(std::string_view text) {
    text = skipBlanks(text);
    std::string_view body = text;
    // from_chars rejects a leading '+' for doubles, so it is skipped here; infinities and NaN are
    // refused below.
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || ptr == body.data() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool isDigits(std::string_view text) {
    // No sign is accepted, and empty text fails.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    // Below 9e15 an integral double fits a long long exactly and prints with no decimal point.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

} // namespace wirl
