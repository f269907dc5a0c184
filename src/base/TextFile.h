#pragma once
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wirl {

// Why a file could not be read.
struct ReadError {
    // Nothing is at the path: for most files a first start, not a fault.
    bool missing = false;
    // Why, without the file's name ("is a folder, not a file").
    std::string reason;
    // The file's name and the reason, ready for the log or a pop-up.
    std::string message;
};

// Reads a whole file into memory. Only a regular file (or a link to one) is
// read: a folder, a pipe or a device gives std::nullopt with the reason in
// `error`, as does a file that cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, ReadError* error = nullptr);

// Reads a text file as lines, split and decoded as LineCursor does. Fails as
// readWholeFile does.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path,
                                                  ReadError* error = nullptr);

// Walks the lines of a text held in memory without copying them. UTF-8 byte
// order marks at the start are skipped. Lines end at "\n", "\r\n" or a lone "\r"
// (old Mac files). A line that is not valid UTF-8 is decoded as
// Windows-1252, so files written elsewhere keep their umlauts.
class LineCursor {
public:
    explicit LineCursor(std::string_view text);
    // The next line, or false at the end.
    bool next(std::string_view& line);
    // 1-based number of the line last returned.
    int lineNumber() const { return number_; }
    // The bytes of the line last returned as they stand in the text, before
    // any decoding: a name that must find a file on disk again.
    std::string_view raw() const { return raw_; }

private:
    std::string_view text_;
    std::string_view raw_;
    std::size_t pos_ = 0;
    // Where the next "\n" at or after pos_ is (text_.size() when none), so
    // a file of lone "\r" ends is not searched to its end for every line.
    std::size_t newline_ = 0;
    bool newlineKnown_ = false;
    int number_ = 0;
    std::string decoded_;
};

// Writes the whole content to a temporary file in the same folder, flushes it
// to disk and renames it over the target, so a reader sees the old file or
// the new one, never a part. The folder must exist. A symbolic link is
// written through: the file it leads to is replaced (in that file's folder)
// and the link stays. A file that is there keeps its permissions. A folder,
// a device, a pipe, a link into /proc (/dev/stdout is one) or a loop of
// links is refused. On failure the old file is untouched, the
// temporary file is removed and `error` says why.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view content,
                     std::string* error = nullptr);

// Whether a file name is that of writeFileAtomic's temporary file
// ("name.tmp-<process>-<count>"). Such a file is never part of what the game
// lists, copies or uploads.
bool isTemporaryFileName(std::string_view name);

// Removes the temporary files that a save cut short (the game killed, the
// machine off) left in a folder and its sub-folders, down to `depth` levels
// below it; links are not followed. Files of a process that still runs are
// kept. Returns how many were removed.
std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder, int depth);

// Splits a line into key and value at its first blank. Without a blank the
// whole line is the key and the value is empty.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};
KeyValue splitLine(std::string_view line);

// One line of a text file as a record: the key before its first blank, the
// value after it, the whole line and where it stands.
struct LineRecord {
    std::string_view key;
    std::string_view value;
    std::string_view text;
    int line = 0; // 1-based
};

// A fault found in a file: which file, which line (0: the file as a whole)
// and why.
struct LineFault {
    std::string file;
    int line = 0;
    std::string reason;
};

class RecordBlock;

// Reads the text of a file held in memory record by record, as LineCursor
// splits and decodes it, and keeps the first fault found with the file's
// name and the line. The level, settings, run and playlist files are all
// read through it. Records stay valid until the next one is read.
class RecordReader {
public:
    RecordReader(std::string_view text, std::string file);
    // The next record, or false at the end of the text.
    bool next(LineRecord& record);
    const std::string& file() const { return file_; }

    // Notes a fault at a line; the first one noted is the one kept. Always
    // returns false, so a reader can `return fail(...)`.
    bool fail(int line, std::string reason);
    bool failed() const { return fault_.has_value(); }
    const std::optional<LineFault>& fault() const { return fault_; }

    // Values read from a record, each failing at the record's line with the
    // reason "the value "..." is not a number" or "... is out of range".
    // Whole numbers are read by their value ("2e+07" is twenty million).
    bool whole(const LineRecord& record, long long min, long long max, long long& out);
    template <typename T> bool integer(const LineRecord& record, T& out);
    // A finite decimal within what a float holds.
    bool decimal(const LineRecord& record, float& out);

private:
    LineCursor cursor_;
    std::string file_;
    std::optional<LineFault> fault_;
};

// The records of one block inside a file, up to the line that ends it (not
// included; an empty end line: none) or the end of the text: what a kind of segment keeps of its own
// in a level file. A kind reads them and says which value it could not take;
// the fault names the record's line.
class RecordBlock {
public:
    RecordBlock(RecordReader& reader, std::string_view endLine);
    // The next record of the block, or false at its end.
    bool next(LineRecord& record);
    // Passes over what the kind did not read, up to the block's end.
    void skipRest();

    // Value readers: a malformed value, or one out of range, notes the
    // fault ""key" is not a number: "value"" at the record's line.
    bool readInteger(const LineRecord& record, long long min, long long max, long long& out);
    bool readInt(const LineRecord& record, std::int32_t& out);
    bool readFloat(const LineRecord& record, float& out);
    // Notes a fault at the record's line: ""key" why: "value"".
    void fail(const LineRecord& record, std::string_view why = "is not a number");
    bool failed() const { return reader_.failed(); }

private:
    RecordReader& reader_;
    std::string_view end_;
    bool done_ = false;
};

template <typename T> bool RecordReader::integer(const LineRecord& record, T& out) {
    long long v = 0;
    if (!whole(record, static_cast<long long>(std::numeric_limits<T>::min()),
               static_cast<long long>(std::numeric_limits<T>::max()), v))
        return false;
    out = static_cast<T>(v);
    return true;
}

// Decimal conversions with the leniency of the standard conversions: leading
// blanks are skipped, a sign is allowed, and parsing stops at the first
// character that does not belong to the number ("12.5" gives 12 as an
// integer). No digits at all, or a value out of range, gives std::nullopt.
std::optional<long long> parseInteger(std::string_view text);
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<double> parseDecimal(std::string_view text);

// How reading a number went.
enum class NumberStatus { Ok, NotANumber, OutOfRange };

// A whole number read by its value: "12", "-7", "2e+07" and "1.5e3" are all
// numbers, and a fraction is cut off toward zero ("12.5" gives 12). Blanks,
// a sign and trailing text are taken as parseInteger takes them. A value
// outside [min, max] is OutOfRange: never wrapped, never cut to its first
// digits.
NumberStatus parseWholeNumber(std::string_view text, long long min, long long max, long long& out);
// A finite decimal number within [min, max].
NumberStatus parseDecimalIn(std::string_view text, double min, double max, double& out);

// A value of a file read as a number, by the rules above: the one reader of
// the level, settings, run and playlist files. On failure std::nullopt, and
// `why` (when given) says why as the readers word it: "the value "x" is not
// a number" or "the value "1e9" is out of range (0 to 200)".
std::optional<long long> readWholeValue(std::string_view value, long long min, long long max,
                                        std::string* why = nullptr);
// A decimal value; an out-of-range one is said without its bounds.
std::optional<double> readDecimalValue(std::string_view value, double min, double max,
                                       std::string* why = nullptr);

// A value as a message quotes it: in double quotes and, when longer than
// `limit` bytes, cut at a character boundary with its length said, so a huge
// value never makes a huge message.
constexpr std::size_t kQuoteLimit = 80;
std::string quoteValue(std::string_view value, std::size_t limit = kQuoteLimit);

// True when the text is a non-empty run of decimal digits.
bool isDigits(std::string_view text);

// Formats a number without an exponent: whole values as integers, others
// with up to six decimals and no trailing zeros.
std::string formatNumber(double value);

// Converts Windows-1252 bytes to UTF-8.
std::string windows1252ToUtf8(std::string_view text);
bool isValidUtf8(std::string_view text);

// UTF-8 text a character at a time: whether a byte continues a character,
// how many characters a text holds, and where its last character starts
// (0 for an empty text).
inline bool utf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
std::size_t utf8Length(std::string_view text);
// Whether a typed code point goes into a text: any character but control
// characters, surrogates and what lies beyond Unicode.
inline bool isTypedCharacter(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c < 0xE000) &&
           c <= 0x10FFFF;
}
std::size_t utf8LastCharacterStart(std::string_view text);

} // namespace wirl
