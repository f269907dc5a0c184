#pragma once

namespace wirl {

// Starts the game: window, splash, platform client, the game instance, then
// the frame loop until the window closes. Returns the exit code (0).
int runGame();

} // namespace wirl
