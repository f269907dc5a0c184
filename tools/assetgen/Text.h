// Text rendering for logos and labels, straight from FreeType.
#pragma once

#include "Raster.h"

#include <string>

namespace ag {

// The fonts the generator draws with (the two game fonts, once copied).
struct FontSet {
    std::string regular;   // the main interface font (a bold cut)
    std::string levelText; // the font of the level texts
};

// Renders UTF-8 text into a tight coverage mask with `pad` pixels of empty
// border. Letter spacing is added between glyphs in pixels. Returns an empty
// mask when the font cannot be read.
// When `boxes` is given it receives each drawn glyph's box in mask pixels.
Mask renderText(const std::string& fontPath, const std::string& utf8, float pixelSize, int pad = 4,
                float letterSpacing = 0.f, std::vector<Box>* boxes = nullptr);

} // namespace ag
