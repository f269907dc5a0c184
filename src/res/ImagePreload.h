#pragma once
#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace wirl {

// Decodes image files on worker threads while start-up does other work
// (opening the window, reading fonts, sounds and playlists). Decoding the
// big animation sheets is most of the start-up time; textures themselves are
// still made on the thread that owns the display, from the decoded images.
//
// Decoding needs no display, so this works headless as well.
class ImagePreload {
public:
    // Starts decoding the files, largest first, on up to `workers` threads
    // (0: one per core). Files that do not exist are skipped. Replaces any
    // earlier preload.
    static void start(std::vector<std::filesystem::path> files, unsigned workers = 0);
    // The decoded image of a file handed to start(): waits while a worker
    // decodes it, decodes it on this thread when no worker has begun it yet.
    // The image is handed over once. Nothing when the file was not
    // preloaded, was already taken, or could not be decoded (the caller then
    // loads the file itself and reports the failure as it always does).
    static std::unique_ptr<sf::Image> take(const std::filesystem::path& file);
    // Stops the workers after the file each is decoding and drops every image
    // not taken.
    static void finish();
    // Number of files still waiting to be taken (for tests).
    static std::size_t pending();
};

} // namespace wirl
