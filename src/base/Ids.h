#pragma once
#include <cstdint>

// Ids that several layers share: the board, the resources, the platform and
// the game all speak of modes, texture sets, sounds and currents by these.
namespace wirl {

// What the pointer and the keys do at the moment: the game's mode. The
// values are the ones the game has always used.
struct GameMode {
    enum : std::uint32_t {
        Carrying = 0,    // a piece from the palette hangs on the cursor
        Play = 1,        // play, or build mode idle
        Stretching = 2,  // dragging the free end of a cable just placed
        Deleting = 3,    // build mode's delete mode (delete cursor)
        Transition = 4,  // the level-end transition runs
        Palette = 5,     // build mode's palette is open
        Intro = 6,       // a level's intro
        EditingText = 7, // typing into a level text
        Paused = 8,      // the level is not ticked (nothing enters it)
        ViewLocked = 9,  // board clicks only; camera, zoom and palette rest
        Recording = 10,  // the level records clicks for a replay
    };
};

// The two texture sets of the current style.
enum class TextureSet { Frames, Icons };

// The sound effects the board plays through the game's sound bank. The first
// nine are the bank's fixed slots; Spark plays one of the spark sounds at
// random, Explosion the explosion.
enum class Sound : int {
    ResponsiveClick = 0,
    UnresponsiveClick = 1,
    MazeMovement = 2,
    MazeMovementDenied = 3,
    EntrySwitch = 4,
    LevelStart = 5,
    OnOffSwitch = 6,
    OutputSwitch = 7,
    Win = 8,
    Spark = 100,
    Explosion = 101,
};

// Directions of a connection point.
enum NodeDirection : std::uint32_t { kInput = 0, kOutput = 1, kOpen = 2 };

// Current values: 0 none, 1 blue, 2 red, 3 green.
enum CurrentValue : std::uint32_t { kNone = 0, kBlue = 1, kRed = 2, kGreen = 3 };

} // namespace wirl
