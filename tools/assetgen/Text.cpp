/*
 * Turns a UTF-8 string into one coverage mask using FreeType. The string is decoded to code
 * points, and each glyph is rendered unhinted at the rounded pixel size. A pen position moves
 * along the baseline, adding kerning, each glyph's advance and the letter spacing. Each rendered
 * bitmap is copied into a Glyph record placed against that baseline. Once FreeType is released,
 * the union of the glyph extents sets the size of a padded Mask. Any requested boxes are then
 * filled, and the bitmaps are merged into the mask.
 */
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <climits>
#include <vector>

namespace ag {

namespace {

// The lead byte's high bits give 0 to 3 continuation bytes, each adding six bits; for example C3
// A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

struct Glyph {
    int x, y; // top-left of the bitmap relative to the pen origin on the baseline
    int w, h;
    std::vector<unsigned char> bits;
};

} // namespace

Mask renderText(const std::string& fontPath, const std::string& utf8, float pixelSize, int pad,
                float letterSpacing, std::vector<Box>* boxes) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return {};
    FT_Face face;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        return {};
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize)));
    std::vector<Glyph> glyphs;
    float pen = 0.f;
    FT_UInt prev = 0;
    // The bounds start inverted so the first non-empty glyph sets them; if none draws, minX stays
    // above maxX and the mask comes back empty.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (char32_t cp : decodeUtf8(utf8)) {
        const FT_UInt gi = FT_Get_Char_Index(face, cp);
        if (prev && gi && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
            // Kerning is in 26.6 fixed point, so dividing by 64 gives pixels.
            pen += k.x / 64.f;
        }
        // A glyph that fails to load or render is skipped without moving the pen or changing prev.
        if (FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
            continue;
        const FT_GlyphSlot g = face->glyph;
        Glyph out;
        out.x = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        out.y = -g->bitmap_top;
        out.w = static_cast<int>(g->bitmap.width);
        out.h = static_cast<int>(g->bitmap.rows);
        out.bits.resize(static_cast<size_t>(out.w) * out.h);
        // The pitch can exceed the width, so rows are copied one at a time into a tightly packed
        // buffer.
        for (int r = 0; r < out.h; ++r)
            for (int c = 0; c < out.w; ++c)
                out.bits[static_cast<size_t>(r) * out.w + c] = g->bitmap.buffer[r * g->bitmap.pitch + c];
        // Empty bitmaps, such as spaces, still advance the pen but leave the bounds alone.
        if (out.w > 0 && out.h > 0) {
            minX = std::min(minX, out.x);
            minY = std::min(minY, out.y);
            maxX = std::max(maxX, out.x + out.w);
            maxY = std::max(maxY, out.y + out.h);
        }
        glyphs.push_back(std::move(out));
        pen += g->advance.x / 64.f + letterSpacing;
        prev = gi;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    if (minX > maxX) return {};
    // For glyphs spanning x -1..20 and y -15..4 with pad 4, the mask is 29 by 27.
    Mask m(maxX - minX + 2 * pad, maxY - minY + 2 * pad);
    if (boxes) {
        boxes->clear();
        for (const Glyph& g : glyphs) {
            if (g.w == 0 || g.h == 0) continue;
            const float x0 = static_cast<float>(g.x - minX + pad), y0 = static_cast<float>(g.y - minY + pad);
            boxes->push_back({x0, y0, x0 + g.w, y0 + g.h});
        }
    }
    for (const Glyph& g : glyphs)
        for (int r = 0; r < g.h; ++r)
            for (int c = 0; c < g.w; ++c) {
                const int x = g.x - minX + pad + c, y = g.y - minY + pad + r;
                float& v = m.at(x, y);
                // Taking the maximum keeps overlapping glyphs at no more than full coverage.
                v = std::max(v, g.bits[static_cast<size_t>(r) * g.w + c] / 255.f);
            }
    return m;
}

} // namespace ag
