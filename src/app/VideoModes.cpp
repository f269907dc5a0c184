/*
 * Turns the list of full-screen modes into log lines and picks the mode the window opens in.
 */
#include "VideoModes.h"

namespace wirl {

std::vector<std::string> describeModes(const std::vector<sf::VideoMode>& modes) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < modes.size(); ++i)
        lines.push_back("Mode #" + std::to_string(i) + ": " + std::to_string(modes[i].width) + "x" +
                        std::to_string(modes[i].height) + " - " + std::to_string(modes[i].bitsPerPixel) +
                        " bpp");
    return lines;
}

sf::VideoMode chooseVideoMode(const std::vector<sf::VideoMode>& modes, const sf::VideoMode& desktop) {
    const sf::VideoMode* best = nullptr;
    for (const sf::VideoMode& m : modes) {
        if (m.width != 1920 || m.height != 1080) continue;
        // Example: 1920x1080 at 24 bpp, 1280x720 at 32 and 1920x1080 at 32 picks the third; other
        // sizes never count, whatever their depth.
        if (!best || m.bitsPerPixel > best->bitsPerPixel) best = &m;
    }
    if (best) return *best;
    if (!modes.empty()) return modes.front();
    return desktop;
}

} // namespace wirl
