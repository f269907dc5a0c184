#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wirl::platform {

// Writes `content` to a temporary file beside `file`, flushes it to disk and
// renames it over `file`, so a reader sees the old file or the new one, never
// a part. The folder must exist. On failure the old file is untouched, the
// temporary file is removed and `error` (when given) says what went wrong.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error = nullptr);

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

} // namespace wirl::platform
