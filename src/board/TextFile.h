#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wirl {

// Reads a text file as lines (without their line ends; a trailing "\r" is
// dropped). Lines that are not valid UTF-8 are decoded as Windows-1252, so
// files written elsewhere keep their umlauts. A file that cannot be opened
// gives std::nullopt.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& path);

// Reads a whole file into memory; nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Walks the lines of a text held in memory without copying them. Line ends
// are "\n" (a trailing "\r" is dropped); a line that is not valid UTF-8 is
// decoded as Windows-1252.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    // The next line, or false at the end.
    bool next(std::string_view& line);
    // 1-based number of the line last returned.
    int lineNumber() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
    std::string decoded_;
};

// Writes the whole content to a temporary file in the same folder, flushes it
// to disk and renames it over the target, so a reader sees the old file or
// the new one, never a part. The folder must exist. On failure the old file
// is untouched, the temporary file is removed and `error` says why.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view content,
                     std::string* error = nullptr);

// Splits a line into key and value at its first blank. Without a blank the
// whole line is the key and the value is empty.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};
KeyValue splitLine(std::string_view line);

// Decimal conversions with the leniency of the standard conversions: leading
// blanks are skipped, a sign is allowed, and parsing stops at the first
// character that does not belong to the number ("12.5" gives 12 as an
// integer). No digits at all, or a value out of range, gives std::nullopt.
std::optional<long long> parseInteger(std::string_view text);
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<double> parseDecimal(std::string_view text);

// True when the text is a non-empty run of decimal digits.
bool isDigits(std::string_view text);

// Formats a number without an exponent: whole values as integers, others
// with up to six decimals and no trailing zeros.
std::string formatNumber(double value);

// Converts Windows-1252 bytes to UTF-8.
std::string windows1252ToUtf8(std::string_view text);
bool isValidUtf8(std::string_view text);

} // namespace wirl
