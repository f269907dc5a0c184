#pragma once
#include <cstdint>

namespace wirl::textid {

// Text-table ids of the texts that tell the player what happens on the
// board. They form a block of their own, apart from the interface's texts.
constexpr std::uint32_t kFirst = 200;
constexpr std::uint32_t kLossBomb = 200;         // a bomb got current
constexpr std::uint32_t kLossTimedBomb = 201;    // a timed bomb ran out
constexpr std::uint32_t kPlaylistFinished = 202; // the last level of a playlist was won
constexpr std::uint32_t kMusicPrefix = 203;      // before a song's title
constexpr std::uint32_t kTrophyTooltip = 204;    // the trophy badge
constexpr std::uint32_t kRankTooltip = 205;      // the hexagon (rank) badge
constexpr std::uint32_t kDeleteModeOn = 206;     // build mode's delete mode
constexpr std::uint32_t kTextPlaceholder = 207;  // an empty text piece
constexpr std::uint32_t kTextEditingHint = 208;  // while a text piece is edited
constexpr std::uint32_t kLevelLine = 209;        // "Level" before the number and name
constexpr std::uint32_t kEnd = 210;              // one past the last

// The options that help players see the board: a block of their own.
constexpr std::uint32_t kAccessFirst = 240;
constexpr std::uint32_t kColourMarksOption = 240; // the colour marks' checkbox
constexpr std::uint32_t kAccessEnd = 241;         // one past the last

} // namespace wirl::textid
