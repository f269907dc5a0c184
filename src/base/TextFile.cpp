/*
 * Reads and writes the game's text files and parses their values. readWholeFile loads a regular
 * file whole, and LineCursor splits the bytes into lines, decoding any line that is not valid
 * UTF-8 as Windows-1252. RecordReader and RecordBlock turn lines into key and value records and
 * keep the first fault with its line number. writeFileAtomic replaces a file through a temporary
 * file beside it, and removeStaleTemporaryFiles deletes such temporaries once their process has
 * ended, recognising them by the same name pattern.
 */
#include "base/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace wirl {

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += utf8Continuation(c) ? 0 : 1;
    return n;
}

// Walks back from the last byte over bytes flagged by utf8Continuation; index 0 ends the walk, and
// empty text also gives 0.
std::size_t utf8LastCharacterStart(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t at = text.size() - 1;
    while (at > 0 && utf8Continuation(text[at])) --at;
    return at;
}

// Checks the shape of each sequence, not the value it encodes. The lead byte gives the length
// (0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4), and each following byte must be 10xxxxxx. A
// sequence cut off at the end of the text fails.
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
        // Example: byte E9 is above the table's range, so it keeps code point E9, which is below
        // 0x800 and becomes C3 A9.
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

namespace {

// Fills the error only when one is given and always returns false. The message puts the quoted
// path before the reason.
bool failRead(ReadError* error, const std::filesystem::path& path, const std::string& reason,
              bool missing = false) {
    if (error) {
        error->missing = missing;
        error->reason = reason;
        error->message = "\"" + path.string() + "\" " + reason;
    }
    return false;
}

// Closes the descriptor however the read ends.
struct FileDescriptor {
    // Holds -1 when the open failed, so the destructor then closes nothing.
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

// Returns the bytes exactly as stored, with no decoding or line splitting. On failure it returns
// nullopt and fills the error when one is given; missing is set only for a file that does not
// exist.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, ReadError* error) {
    // Opened without blocking, so a pipe put where a file should be is
    // refused below instead of waiting for a writer.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
    if (file.fd < 0) {
        const int why = errno;
        failRead(error, path, std::string("cannot be opened: ") + std::strerror(why), why == ENOENT);
        return std::nullopt;
    }
    struct stat info {};
    // The checks use the open descriptor, so they describe the very file that is then read, not
    // whatever the path names later.
    if (::fstat(file.fd, &info) != 0) {
        failRead(error, path, std::string("cannot be read: ") + std::strerror(errno));
        return std::nullopt;
    }
    // A folder reports a size that means nothing; never allocate by it.
    if (S_ISDIR(info.st_mode)) {
        failRead(error, path, "is a folder, not a file");
        return std::nullopt;
    }
    // Pipes, devices and sockets end here; the non-blocking open is what let the code reach this
    // check.
    if (!S_ISREG(info.st_mode)) {
        failRead(error, path, "is not a regular file");
        return std::nullopt;
    }
    std::string data;
    try {
        // One byte more than the size, so the end is seen in one read; a
        // file that grows meanwhile is read on to its end.
        data.resize(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1);
        std::size_t used = 0;
        for (;;) {
            // Example: a 10-byte file gets an 11-byte buffer. If the file has grown and 11 bytes
            // arrive, the buffer becomes 22 and reading goes on.
            if (used == data.size()) data.resize(data.size() * 2);
            const ssize_t n = ::read(file.fd, data.data() + used, data.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failRead(error, path, std::string("cannot be read: ") + std::strerror(errno));
                return std::nullopt;
            }
            // A read of 0 bytes is the end of the file. A reported size of 0 still works, because
            // the buffer starts at 1 byte and doubles.
            if (n == 0) break;
            used += static_cast<std::size_t>(n);
        }
        data.resize(used);
    } catch (const std::bad_alloc&) {
        failRead(error, path, "is too large to read (" + std::to_string(info.st_size) + " bytes)");
        return std::nullopt;
    } catch (const std::length_error&) {
        failRead(error, path, "is too large to read (" + std::to_string(info.st_size) + " bytes)");
        return std::nullopt;
    }
    return data;
}

// The cursor keeps a view, not a copy: the text must outlive it, and each line it hands out points
// into that text or into decoded_.
LineCursor::LineCursor(std::string_view text) : text_(text) {
    // The byte order mark some editors put at the start of UTF-8 files (all
    // of them: a first line that began with one must not lose it only when
    // written out and read again).
    while (text_.substr(pos_, 3) == "\xEF\xBB\xBF") pos_ += 3;
}

bool LineCursor::next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const char* base = text_.data();
    const std::size_t size = text_.size();
    // The position of the next '\n' is kept between calls, so lines ended by a lone '\r' before it
    // do not each rescan to it. It is searched for again once pos_ has passed it.
    if (!newlineKnown_ || newline_ < pos_) {
        const void* hit = std::memchr(base + pos_, '\n', size - pos_);
        newline_ = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : size;
        newlineKnown_ = true;
    }
    std::size_t end = newline_;
    std::size_t after = end + 1;
    // A "\r" before the "\n" ends the line too: as "\r\n", or alone.
    if (const void* cr = std::memchr(base + pos_, '\r', end - pos_)) {
        end = static_cast<std::size_t>(static_cast<const char*>(cr) - base);
        after = end + 1 < size && base[end + 1] == '\n' ? end + 2 : end + 1;
    }
    line = text_.substr(pos_, end - pos_);
    raw_ = line;
    // After a final newline pos_ equals the size, so "a\n" gives one line and no empty one after
    // it; empty text gives no lines.
    pos_ = after;
    ++number_;
    // Pure ASCII lines skip validation. At the first byte of 0x80 or more the whole line is
    // checked once, and an invalid line is decoded whole into decoded_, which line then views
    // until the next call. raw_ keeps the bytes as read.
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

// Each line is copied into its own string, so the result outlives the file's bytes. An empty file
// gives an empty list; only a failed read gives nullopt.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path, ReadError* error) {
    const std::optional<std::string> data = readWholeFile(path, error);
    if (!data) return std::nullopt;
    std::vector<std::string> lines;
    LineCursor cursor(*data);
    std::string_view line;
    while (cursor.next(line)) lines.emplace_back(line);
    return lines;
}

namespace {

std::string errnoText(const std::string& what, const std::filesystem::path& path, int why) {
    return what + " " + path.string() + ": " + std::strerror(why);
}

// A path below /proc: a link that leads there (/dev/stdout does) names a
// process's open file, which is never replaced by a rename.
bool isProcessPath(const std::filesystem::path& path) {
    // Only absolute paths whose first part after the root is "proc" count: "/proc/self/fd/1" does
    // and "proc/x" does not, with ".." resolved lexically first.
    const std::filesystem::path normal = path.lexically_normal();
    auto it = normal.begin();
    if (it == normal.end() || *it != "/") return false;
    ++it;
    return it != normal.end() && *it == "proc";
}

// The file a write to `file` replaces: `file` itself, or the end of the
// chain of links it starts (a link that leads nowhere yet names the file to
// make). `mode` gets the permissions of a file that is there. Refuses what
// is not a regular file, saying why after the last ": " of `why`.
std::optional<std::filesystem::path> writeTarget(const std::filesystem::path& file,
                                                 std::optional<mode_t>& mode, std::string& why) {
    namespace fs = std::filesystem;
    const std::string refused = "cannot write " + file.string() + ": ";
    // "it is ..." for the file itself, "it leads to ..." through a link.
    auto what = [&file](const fs::path& at, const char* is) {
        return at == file ? std::string("it is ") + is : "it leads to " + at.string() + ", " + is;
    };
    fs::path current = file;
    // As many links as the system follows in one path.
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            const int err = errno;
            // This branch is also taken when a folder on the way is missing: the chain ends at the
            // name to create, and mode stays empty, so no permissions are carried over.
            if (err == ENOENT) return current;
            why = errnoText("cannot look at", current, err);
            return std::nullopt;
        }
        if (S_ISREG(info.st_mode)) {
            mode = info.st_mode & 07777;
            return current;
        }
        if (S_ISDIR(info.st_mode)) {
            why = refused + what(current, "a folder, not a file");
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode)) {
            why = refused + what(current, "which is not a regular file");
            return std::nullopt;
        }
        std::error_code ec;
        const fs::path to = fs::read_symlink(current, ec);
        if (ec) {
            why = "cannot read the link " + current.string() + ": " + ec.message();
            return std::nullopt;
        }
        // A relative link target is taken from the link's own folder: /a/b leading to "../c"
        // continues at /a/../c, which is not normalised.
        const fs::path next = to.is_absolute() ? to : current.parent_path() / to;
        // Both the link and where it leads are tested, and the message names whichever one lies
        // below /proc.
        if (isProcessPath(current) || isProcessPath(next)) {
            why = refused + what(isProcessPath(current) ? current : next, "which is not a regular file");
            return std::nullopt;
        }
        current = next;
    }
    why = refused + "its links lead round in a loop";
    return std::nullopt;
}

} // namespace

// Writes a temporary file next to the end of the link chain and renames it over that file, so the
// links along the chain stay as they are. On any failure the target is left untouched and the
// error, when given, says why.
bool writeFileAtomic(const std::filesystem::path& file, std::string_view content, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [error](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    std::string why;
    std::optional<mode_t> mode;
    const std::optional<fs::path> target = writeTarget(file, mode, why);
    if (!target) return fail(why);
    // The counter is shared by every call in the process and is atomic, so two writes of the same
    // file, even from two threads, get different temporary names.
    static std::atomic<unsigned> counter{0};
    fs::path temp = *target;
    // Example: "settings.txt" written by process 1234 as its first write becomes
    // "settings.txt.tmp-1234-0", which is the pattern temporaryFileOwner reads back.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    // O_EXCL refuses a leftover file of the same name instead of writing into it. The mode 0644
    // stays only when there was no old mode to keep, and the umask may narrow it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errnoText("cannot create", temp, errno));
    bool ok = true;
    // The file keeps the permissions it had (a private file stays private).
    if (mode && ::fchmod(fd, *mode) != 0) {
        ok = false;
        why = errnoText("cannot set the permissions of", temp, errno);
    }
    const char* data = content.data();
    std::size_t left = content.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes is reported as a full disk, so the loop cannot spin.
        if (n <= 0) {
            ok = false;
            why = errnoText("cannot write", temp, n < 0 ? errno : ENOSPC);
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data is on disk before the rename makes it visible.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = errnoText("cannot flush", temp, errno);
    }
    // The descriptor is closed on every path; a close error is recorded only when nothing failed
    // earlier, so the first cause is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText("cannot close", temp, errno);
    }
    if (ok && ::rename(temp.c_str(), target->c_str()) != 0) {
        ok = false;
        why = errnoText("cannot rename over", *target, errno);
    }
    if (!ok) {
        std::error_code ec;
        fs::remove(temp, ec);
        return fail(why);
    }
    return true;
}

namespace {

// The process id in a temporary file's name, when it is one.
std::optional<long long> temporaryFileOwner(std::string_view name) {
    // The last ".tmp-" counts, and one at the very start is refused because no file name comes
    // before it.
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    const std::string_view tail = name.substr(mark + 5);
    const std::size_t dash = tail.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pid = tail.substr(0, dash);
    // Both parts must be digits only. Example: "a.txt.tmp-1234-7" gives 1234, while "a.tmp-12" and
    // "a.tmp-12-x" give nothing. At most eighteen digits keep parseInteger from overflowing.
    if (!isDigits(pid) || !isDigits(tail.substr(dash + 1)) || pid.size() > 18) return std::nullopt;
    return parseInteger(pid);
}

bool processRuns(long long pid) {
    // An id that no pid_t can hold, or one of 0 or less, counts as not running, so its file is
    // removed.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (pid == ::getpid()) return true;
    // Signal 0 only tests: success, or EPERM for another user's process, means some process with
    // that id exists, whoever wrote the file.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

bool isTemporaryFileName(std::string_view name) {
    return temporaryFileOwner(name).has_value();
}

std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder, int depth) {
    namespace fs = std::filesystem;
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // symlink_status does not follow links, so a link is neither entered nor removed. An entry
        // whose type cannot be read is skipped.
        const fs::file_type type = it->symlink_status(kind).type();
        if (kind) continue;
        if (type == fs::file_type::directory) {
            // depth counts folder levels below this one: at 0 this folder's files are still
            // handled, but no sub-folder is entered.
            if (depth > 0) removed += removeStaleTemporaryFiles(it->path(), depth - 1);
            continue;
        }
        if (type != fs::file_type::regular) continue;
        const std::optional<long long> owner = temporaryFileOwner(it->path().filename().string());
        if (!owner || processRuns(*owner)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

// Splits at the first space only: "speed 1 2" gives "speed" and "1 2". A line without a space
// gives an empty value, a leading space gives an empty key, and tabs do not split.
KeyValue splitLine(std::string_view line) {
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

RecordReader::RecordReader(std::string_view text, std::string file) : cursor_(text), file_(std::move(file)) {}

// key, value and text view the cursor's text or its decoded line, so they stay good only until the
// next call.
bool RecordReader::next(LineRecord& record) {
    std::string_view line;
    if (!cursor_.next(line)) return false;
    const KeyValue kv = splitLine(line);
    record = {kv.key, kv.value, line, cursor_.lineNumber()};
    return true;
}

bool RecordReader::fail(int line, std::string reason) {
    // Only the first fault is kept, and false is returned so a caller can return the call
    // directly.
    if (!fault_) fault_ = LineFault{file_, line, std::move(reason)};
    return false;
}

bool RecordReader::whole(const LineRecord& record, long long min, long long max, long long& out) {
    std::string why;
    const std::optional<long long> v = readWholeValue(record.value, min, max, &why);
    if (!v) return fail(record.line, std::move(why));
    out = *v;
    return true;
}

bool RecordReader::decimal(const LineRecord& record, float& out) {
    std::string why;
    const float largest = std::numeric_limits<float>::max();
    const std::optional<double> v = readDecimalValue(record.value, -largest, largest, &why);
    if (!v) return fail(record.line, std::move(why));
    out = static_cast<float>(*v);
    return true;
}

RecordBlock::RecordBlock(RecordReader& reader, std::string_view endLine) : reader_(reader), end_(endLine) {}

bool RecordBlock::next(LineRecord& record) {
    if (done_) return false;
    // The end line itself is consumed and not returned, and an empty endLine reads to the end of
    // the text. Once done, later calls read nothing more.
    if (!reader_.next(record) || (!end_.empty() && record.text == end_)) {
        done_ = true;
        return false;
    }
    return true;
}

void RecordBlock::skipRest() {
    LineRecord record;
    while (next(record)) {
    }
}

// Example: key "width", why "is out of range" and value "x" give the message "width" is out of
// range: "x", with the quotes, at the record's line.
void RecordBlock::fail(const LineRecord& record, std::string_view why) {
    reader_.fail(record.line,
                 quoteValue(record.key) + " " + std::string(why) + ": " + quoteValue(record.value));
}

bool RecordBlock::readInteger(const LineRecord& record, long long min, long long max, long long& out) {
    switch (parseWholeNumber(record.value, min, max, out)) {
    case NumberStatus::Ok:
        return true;
    case NumberStatus::OutOfRange:
        fail(record, "is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
        return false;
    case NumberStatus::NotANumber:
        break;
    }
    fail(record);
    return false;
}

bool RecordBlock::readInt(const LineRecord& record, std::int32_t& out) {
    long long v = 0;
    if (!readInteger(record, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max(), v))
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool RecordBlock::readFloat(const LineRecord& record, float& out) {
    double v = 0;
    const float largest = std::numeric_limits<float>::max();
    switch (parseDecimalIn(record.value, -largest, largest, v)) {
    case NumberStatus::Ok:
        out = static_cast<float>(v);
        return true;
    case NumberStatus::OutOfRange:
        fail(record, "is out of range");
        return false;
    case NumberStatus::NotANumber:
        break;
    }
    fail(record);
    return false;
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
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    unsigned long long value = 0;
    // from_chars into an unsigned type takes no sign, so "+-5" fails. Text after the digits is not
    // checked, so "12x" reads 12.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr == text.data()) return std::nullopt;
    // Magnitudes above the largest long long are refused before negation, so the lowest long long
    // itself cannot be read here.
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
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || ptr == body.data() || !std::isfinite(value)) return std::nullopt;
    return value;
}

NumberStatus parseWholeNumber(std::string_view text, long long min, long long max, long long& out) {
    const std::string_view number = skipBlanks(text);
    std::string_view digits = number;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    unsigned long long magnitude = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // A '.', 'e' or 'E' right after the digits sends the text down the decimal path: "2.7" gives
    // 2, "-2.7" gives -2, "1e3" gives 1000 and ".5" gives 0.
    const bool decimalForm =
        ptr != digits.data() + digits.size() && (*ptr == '.' || *ptr == 'e' || *ptr == 'E');
    if (!decimalForm) {
        if (ptr == digits.data()) return NumberStatus::NotANumber;
        if (ec == std::errc::result_out_of_range) return NumberStatus::OutOfRange;
        constexpr auto kLargest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        long long value = 0;
        if (negative) {
            // When negative, the magnitude may be one above the largest long long, which is
            // exactly the lowest long long.
            if (magnitude > kLargest + 1) return NumberStatus::OutOfRange;
            value = magnitude == kLargest + 1 ? std::numeric_limits<long long>::min()
                                              : -static_cast<long long>(magnitude);
        } else {
            if (magnitude > kLargest) return NumberStatus::OutOfRange;
            value = static_cast<long long>(magnitude);
        }
        if (value < min || value > max) return NumberStatus::OutOfRange;
        out = value;
        return NumberStatus::Ok;
    }
    // A fraction or an exponent: read the value as a decimal, then cut.
    double value = 0;
    const NumberStatus status = parseDecimalIn(number, -std::numeric_limits<double>::max(),
                                               std::numeric_limits<double>::max(), value);
    if (status != NumberStatus::Ok) return status;
    const double whole = std::trunc(value);
    // Outside what a long long holds the comparison below would not be exact.
    if (!(whole > -9.2e18 && whole < 9.2e18)) return NumberStatus::OutOfRange;
    const auto cut = static_cast<long long>(whole);
    if (cut < min || cut > max) return NumberStatus::OutOfRange;
    out = cut;
    return NumberStatus::Ok;
}

NumberStatus parseDecimalIn(std::string_view text, double min, double max, double& out) {
    std::string_view body = skipBlanks(text);
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ptr == body.data() || ec == std::errc::invalid_argument) return NumberStatus::NotANumber;
    // A value too large for a double, such as "1e999", counts as out of range rather than as not a
    // number.
    if (ec == std::errc::result_out_of_range) return NumberStatus::OutOfRange;
    if (!std::isfinite(value)) return NumberStatus::NotANumber; // "inf", "nan"
    if (value < min || value > max) return NumberStatus::OutOfRange;
    out = value;
    return NumberStatus::Ok;
}

std::optional<long long> readWholeValue(std::string_view value, long long min, long long max,
                                        std::string* why) {
    long long out = 0;
    switch (parseWholeNumber(value, min, max, out)) {
    case NumberStatus::Ok:
        return out;
    case NumberStatus::OutOfRange:
        if (why)
            *why = "the value " + quoteValue(value) + " is out of range (" + std::to_string(min) + " to " +
                   std::to_string(max) + ")";
        return std::nullopt;
    case NumberStatus::NotANumber:
        break;
    }
    if (why) *why = "the value " + quoteValue(value) + " is not a number";
    return std::nullopt;
}

std::optional<double> readDecimalValue(std::string_view value, double min, double max, std::string* why) {
    double out = 0;
    switch (parseDecimalIn(value, min, max, out)) {
    case NumberStatus::Ok:
        return out;
    case NumberStatus::OutOfRange:
        if (why) *why = "the value " + quoteValue(value) + " is out of range";
        return std::nullopt;
    case NumberStatus::NotANumber:
        break;
    }
    if (why) *why = "the value " + quoteValue(value) + " is not a number";
    return std::nullopt;
}

// Text within the limit is quoted whole. Example with limit 5: "abcdefgh" gives "abcde..." (8
// bytes), and "abcdé" (six bytes) backs up from the second byte of é and gives "abcd..." (6
// bytes).
std::string quoteValue(std::string_view value, std::size_t limit) {
    if (value.size() <= limit) return "\"" + std::string(value) + "\"";
    std::size_t cut = limit;
    // Back to the start of a character, so the quote stays valid UTF-8.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(value.substr(0, cut)) + "...\" (" + std::to_string(value.size()) + " bytes)";
}

bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "0";
    // Whole values below 9e15 in size are exact in a double and print as integers: 3.0 gives "3".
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
