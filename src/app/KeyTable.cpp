/*
 * Keeps the game's key bindings in one static table and reads it in two ways. keyActs answers
 * whether a plain key press has a command in the current mode. controlsList turns the rows into
 * headed lines for the options page. Both walk the table from the top, so the row order is also
 * the order the list shows.
 */
#include "app/KeyTable.h"

#include "base/TextIds.h"

#include <SFML/Window/Keyboard.hpp>
#include <algorithm>

namespace wirl {

const std::vector<KeyRow>& keyTable() {
    using K = sf::Keyboard;
    using P = KeyPlace;
    namespace t = textid;
    // Built once on first call and returned by reference. Rows with no keys are mouse controls,
    // named through nameText. The same key may sit in several rows: R has a Playing row and a
    // Building row, and Z acts both alone and with Ctrl.
    static const std::vector<KeyRow> table = {
        {{K::W, K::A, K::S, K::D}, "W A S D", 0, P::Anywhere, t::kControlMove},
        {{}, "", t::kMouseWheel, P::Anywhere, t::kControlZoom},
        {{K::Period, K::Numpad6}, ". / Num 6", 0, P::Anywhere, t::kControlNextLevel},
        {{K::Comma, K::Numpad4}, ", / Num 4", 0, P::Anywhere, t::kControlPreviousLevel},
        {{K::B}, "B", 0, P::Anywhere, t::kControlBuildMode},
        {{K::Z}, "Z", 0, P::Anywhere, t::kSaveAnswer},
        {{K::N}, "N", 0, P::Anywhere, t::kControlNextSong},
        {{K::F11}, "F11, Alt+Enter", 0, P::Anywhere, t::kFullScreen},
        {{K::Escape, K::Delete}, "Esc, Del", 0, P::Anywhere, t::kControlBack},
        {{K::I}, "I", 0, P::Anywhere, t::kNewLevel},
        {{K::K}, "K", 0, P::Anywhere, t::kShare},
        {{K::M}, "M", 0, P::Anywhere, t::kControlLockView},
        {{K::Y}, "Y", 0, P::Anywhere, t::kControlSaveView},
        {{K::G, K::J}, "G, J", 0, P::Anywhere, t::kControlReplay},
        {{K::E}, "E", 0, P::Anywhere, t::kControlNextRun},
        {{K::R}, "R", 0, P::Playing, t::kControlRestart},
        {{K::H}, "H", 0, P::Playing, t::kControlHint},
        {{K::Space}, "Space", 0, P::Playing, t::kControlContinue},
        {{}, "", t::kRightMouseButton, P::Building, t::kControlSelect},
        {{K::R}, "R", 0, P::Building, t::kControlRotate},
        {{K::X}, "X", 0, P::Building, t::kControlDuplicate},
        {{K::Q}, "Q", 0, P::Building, t::kControlDelete},
        {{K::P}, "P", 0, P::Building, t::kControlRemoveLoose},
        {{K::L}, "L", 0, P::Building, t::kControlChallenges},
        {{}, "", t::kDrag, P::Building, t::kControlDragPiece},
        {{}, "", t::kShiftDrag, P::Building, t::kControlSelectArea},
        {{K::A}, "Ctrl+A", 0, P::Building, t::kControlSelectAll, true},
        {{K::C, K::X, K::V}, "Ctrl+C / Ctrl+X / Ctrl+V", 0, P::Building, t::kControlClipboard, true},
        {{K::D}, "Ctrl+D", 0, P::Building, t::kControlDuplicate, true},
        {{K::Z, K::Y}, "Ctrl+Z / Ctrl+Y", 0, P::Building, t::kControlUndoRedo, true},
    };
    return table;
}

bool keyActs(int key, bool building) {
    return std::any_of(keyTable().begin(), keyTable().end(), [&](const KeyRow& row) {
        // A row counts if it acts anywhere or if its place matches the mode. With building true, R
        // matches the Rotate row and not the Restart row; with building false it is the other way
        // round.
        const bool here = row.place == KeyPlace::Anywhere || (row.place == KeyPlace::Building) == building;
        // Ctrl rows are skipped, so they never make a plain key act, and mouse rows have no keys
        // to match.
        return here && !row.control && std::find(row.keys.begin(), row.keys.end(), key) != row.keys.end();
    });
}

std::vector<ControlsLine> controlsList(const std::function<std::string(std::uint32_t)>& text) {
    std::vector<ControlsLine> lines;
    const std::pair<KeyPlace, std::uint32_t> places[] = {{KeyPlace::Anywhere, textid::kKeysAnywhere},
                                                         {KeyPlace::Playing, textid::kKeysPlaying},
                                                         {KeyPlace::Building, textid::kKeysBuilding}};
    for (const auto& [place, heading] : places) {
        lines.push_back({text(heading), true});
        for (const KeyRow& row : keyTable())
            if (row.place == place)
                lines.push_back({(row.nameText ? text(row.nameText) : row.name) + ": " + text(row.does)});
    }
    return lines;
}

} // namespace wirl
