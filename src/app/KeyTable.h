#pragma once
// The game's keys and what they do: one table, read by the key handling (a
// key acts only where its row says) and by the controls list on the options
// page, so the two always agree.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wirl {

// Where a row's keys act. Rows that act anywhere also act in build mode.
enum class KeyPlace : std::uint8_t { Anywhere, Playing, Building };

struct KeyRow {
    std::vector<int> keys;      // keyboard codes; none for a mouse control
    std::string name;           // the keys as the list names them
    std::uint32_t nameText = 0; // a text naming a mouse control instead of name
    KeyPlace place = KeyPlace::Anywhere;
    std::uint32_t does = 0; // text id of what the keys do
    bool control = false;   // held with Ctrl (handled before the table)
};

const std::vector<KeyRow>& keyTable();

// Whether a key pressed without Ctrl has a command in the table where the
// player is (in build mode or not).
bool keyActs(int key, bool building);

// The controls list: a heading for each place, then a line for each of its
// rows ("R: Restart level"), in the table's order.
struct ControlsLine {
    std::string text;
    bool heading = false;
};
std::vector<ControlsLine> controlsList(const std::function<std::string(std::uint32_t)>& text);

} // namespace wirl
