#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace wirl {

// Interface texts and segment descriptions in English and German, looked up
// by a numeric text id. Texts are UTF-8.
class TextTable {
public:
    // Fills both languages; the language starts as English.
    TextTable();

    // Stores `text` under `id`, growing `list` with empty strings as needed.
    static void setText(std::vector<std::string>& list, std::uint32_t id, std::string text);

    // The text of `id` in the current language; empty when the id is beyond
    // that language's list or the language is unknown.
    std::string getText(std::uint32_t id) const;

    std::vector<std::string> english;
    std::vector<std::string> german;
    // 0 English, 1 German. Written directly by the language buttons and the
    // settings loader.
    std::uint32_t language = 0;
};

// `text` with "{1}" replaced by values[0], "{2}" by values[1] and so on: a
// language may put the values in an order of its own.
std::string fillText(std::string text, const std::vector<std::string>& values);

} // namespace wirl
