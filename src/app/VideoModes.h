#pragma once
#include <SFML/Window/VideoMode.hpp>
#include <string>
#include <vector>

namespace wirl {

// The "Mode #" log lines of the full-screen modes.
std::vector<std::string> describeModes(const std::vector<sf::VideoMode>& modes);

// The deepest 1920 x 1080 mode (the first of equal depth), else the first
// listed mode, else the desktop mode when the list is empty.
sf::VideoMode chooseVideoMode(const std::vector<sf::VideoMode>& modes, const sf::VideoMode& desktop);

} // namespace wirl
