/*
 * Rasterises shapes through signed distance functions and composites float RGBA images. Each shape
 * helper works out a bounding box and a distance lambda, then hands both to fillAdd, or to fillCut
 * for the cut variants. Masks merge by max (add) or by min against the inverse (cut), and can be
 * blurred with repeated box passes or dilated. Images keep straight, unpremultiplied alpha, blend
 * source-over, can carry bled colour under transparent pixels, and savePng quantises to 8 bits,
 * writing a palette PNG whenever there are at most 256 distinct RGBA values.
 */
#include "Raster.h"

#include <cstdio>
#include <map>
#include <png.h>

namespace ag {

// A per-channel linear mix on straight colour, with alpha included.
Col mix(Col a, Col b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

float sdCircle(V2 p, V2 c, float r) {
    return len(p - c) - r;
}

// Shrinks the box by radius, takes the distance to that box, then subtracts radius; the result is
// negative inside. For example, centre (0, 0), half (10, 10), radius 0 and p (15, 0) give q (5,
// -10), qm (5, 0) and a distance of 5.
float sdRoundRect(V2 p, V2 c, V2 half, float radius) {
    const V2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    const V2 qm{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return len(qm) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// Projects p onto the segment, clamped to its ends. A segment of zero length has bb 0, so h is 0
// and the result is the distance to a.
float sdSegment(V2 p, V2 a, V2 b) {
    const V2 pa = p - a, ba = b - a;
    const float bb = dot(ba, ba);
    const float h = bb > 0.f ? clamp01(dot(pa, ba) / bb) : 0.f;
    return len(pa - ba * h);
}

// Takes the minimum squared distance to every edge and flips the sign for each edge crossed by a
// horizontal ray from p, so the result is negative inside. v must not be empty, because v[0] seeds
// d.
float sdPolygon(V2 p, const std::vector<V2>& v) {
    const size_t n = v.size();
    float d = dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const V2 e = v[j] - v[i];
        const V2 w = p - v[i];
        const float ee = dot(e, e);
        const V2 b = w - e * (ee > 0.f ? clamp01(dot(w, e) / ee) : 0.f);
        d = std::min(d, dot(b, b));
        // An edge toggles the sign only when it straddles p's y and p lies on a consistent side of
        // it, in either direction.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Brings the angle into [a0, a0 + 2π). Inside the arc the distance is radial; outside it is the
// distance to the nearer endpoint. With a0 = 0 and a1 = π/2, a point at -π/2 maps to 3π/2, which
// is past a1, so the endpoints decide.
float sdArc(V2 p, V2 c, float r, float a0, float a1) {
    const V2 d = p - c;
    float ang = std::atan2(d.y, d.x);
    while (ang < a0) ang += 2.f * kPi;
    while (ang >= a0 + 2.f * kPi) ang -= 2.f * kPi;
    if (ang <= a1) return std::fabs(len(d) - r);
    return std::min(len(p - polar(c, r, a0)), len(p - polar(c, r, a1)));
}

// --- mask ------------------------------------------------------------------------

void Mask::addMask(const Mask& m, int dx, int dy) {
    // Merges m into this mask at offset (dx, dy) by taking the maximum. Pixels that fall outside
    // this mask are dropped.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            at(tx, ty) = std::max(at(tx, ty), m.at(x, y));
        }
}

void Mask::cutMask(const Mask& m, int dx, int dy) {
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            // Full coverage in m clears the target pixel, partial coverage caps it at 1 - m, and
            // coverage never rises.
            at(tx, ty) = std::min(at(tx, ty), 1.f - m.at(x, y));
        }
}

namespace {
// A sliding-window mean of width 2k+1 along each row or column. Samples outside the line count as
// zero but the sum is still divided by 2k+1, so edges fade; for k = 1 each pixel is one third of
// three samples.
void boxPass(const std::vector<float>& src, std::vector<float>& dst, int w, int h, int k, bool horiz) {
    const int n = horiz ? w : h, lines = horiz ? h : w;
    const float inv = 1.f / (2 * k + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) {
            return horiz ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l;
        };
        float acc = 0.f;
        for (int i = -k; i <= k; ++i)
            if (i >= 0 && i < n) acc += src[idx(i)];
        for (int i = 0; i < n; ++i) {
            dst[idx(i)] = acc * inv;
            // After writing i, the window moves on one step: sample i - k leaves and sample i + k
            // + 1 enters.
            const int out = i - k, in = i + k + 1;
            if (out >= 0 && out < n) acc -= src[idx(out)];
            if (in >= 0 && in < n) acc += src[idx(in)];
        }
    }
}
} // namespace

Mask Mask::blurred(float radius) const {
    Mask r = *this;
    // Three box passes in each direction approximate a Gaussian. For radius 5, k = round(2.9) = 3,
    // a window of 7; k is at least 1.
    const int k = std::max(1, static_cast<int>(std::lround(radius * 0.58f)));
    std::vector<float> tmp(v_.size());
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(r.v_, tmp, w_, h_, k, true);
        boxPass(tmp, r.v_, w_, h_, k, false);
    }
    return r;
}

// Each pixel takes the strongest neighbour scaled by a falloff that is 1 up to radius - 0.5 and 0
// past radius + 0.5. The row loop stops early once best reaches 1.
Mask Mask::dilated(float radius) const {
    Mask r(w_, h_);
    const int k = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float best = 0.f;
            for (int j = -k; j <= k && best < 1.f; ++j)
                for (int i = -k; i <= k; ++i) {
                    const float d = std::sqrt(static_cast<float>(i * i + j * j));
                    const float fall = clamp01(radius + 0.5f - d);
                    if (fall <= 0.f) continue;
                    best = std::max(best, sample(x + i, y + j) * fall);
                }
            r.at(x, y) = best;
        }
    return r;
}

// --- image ---------------------------------------------------------------------------

void Image::blend(int x, int y, Col c, float cov) {
    Col& d = at(x, y);
    // Source-over in straight alpha. Because zero source alpha returns early, oa is at least sa
    // and is positive at the division.
    const float sa = clamp01(c.a * cov);
    if (sa <= 0.f) return;
    const float da = d.a * (1.f - sa);
    const float oa = sa + da;
    d.r = (c.r * sa + d.r * da) / oa;
    d.g = (c.g * sa + d.g * da) / oa;
    d.b = (c.b * sa + d.b * da) / oa;
    d.a = oa;
}

void Image::over(const Image& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            const Col& s = src.at(x, y);
            // Transparent source pixels are skipped, and opacity acts as the coverage.
            if (s.a > 0.f) blend(tx, ty, s, opacity);
        }
}

void Image::copyFrom(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            // Replaces destination pixels outright, alpha included, and drops those that fall
            // outside.
            at(tx, ty) = src.at(x, y);
        }
}

void Image::multiplyAlpha(const Mask& m) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) at(x, y).a *= m.sample(x, y);
}

void Image::posterize(int colourLevels, int alphaLevels) {
    // Rounds each clamped value to n evenly spaced levels. With n = 4, 0.4 becomes round(1.2) / 3
    // = 1/3.
    auto q = [](float v, int n) { return std::round(clamp01(v) * (n - 1)) / (n - 1); };
    for (Col& c : px_) {
        c.r = q(c.r, colourLevels);
        c.g = q(c.g, colourLevels);
        c.b = q(c.b, colourLevels);
        c.a = q(c.a, alphaLevels);
    }
}

// Fills the colour of transparent pixels with the average colour of known neighbours, growing by
// one ring per pass; their alpha stays 0. Pixels still unreached after the last pass are reset to
// a default Col.
void Image::bleedEdges(int passes) {
    std::vector<char> known(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) known[i] = px_[i].a > 0.f;
    for (int pass = 0; pass < passes; ++pass) {
        // Double buffering makes each pass read only the previous pass's pixels, so colour spreads
        // exactly one pixel per pass.
        std::vector<char> next = known;
        std::vector<Col> upd = px_;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const size_t i = static_cast<size_t>(y) * w_ + x;
                if (known[i]) continue;
                float r = 0, g = 0, b = 0;
                int n = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int k = -1; k <= 1; ++k) {
                        const int nx = x + k, ny = y + j;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const size_t ni = static_cast<size_t>(ny) * w_ + nx;
                        if (!known[ni]) continue;
                        r += px_[ni].r;
                        g += px_[ni].g;
                        b += px_[ni].b;
                        ++n;
                    }
                if (n == 0) continue;
                upd[i] = {r / n, g / n, b / n, 0.f};
                next[i] = 1;
            }
        px_.swap(upd);
        known.swap(next);
    }
    for (size_t i = 0; i < px_.size(); ++i)
        if (!known[i]) px_[i] = {};
}

namespace {
inline std::uint8_t to8(float v) {
    // Clamps, then rounds to the nearest byte; 0.5 gives 127.5, which lround makes 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f));
}
} // namespace

bool Image::savePng(const std::string& path) const {
    // 8-bit RGBA rows; transparent pixels keep their bled colour.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w_) * h_ * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Col& c = px_[i];
        const std::uint8_t a = to8(c.a);
        rgba[i * 4 + 0] = to8(c.r);
        rgba[i * 4 + 1] = to8(c.g);
        rgba[i * 4 + 2] = to8(c.b);
        rgba[i * 4 + 3] = a;
    }
    // An image with at most 256 distinct colours is written as a palette PNG.
    std::map<std::uint32_t, int> palette;
    bool indexed = true;
    for (size_t i = 0; i < px_.size() && indexed; ++i) {
        // Packs R, G, B and A into one 32-bit key, red in the high byte.
        std::uint32_t key = (std::uint32_t(rgba[i * 4]) << 24) | (std::uint32_t(rgba[i * 4 + 1]) << 16) |
                            (std::uint32_t(rgba[i * 4 + 2]) << 8) | rgba[i * 4 + 3];
        // emplace's second is true only for a new colour. The scan stops at the 257th distinct
        // colour and falls back to RGBA.
        if (palette.emplace(key, 0).second && palette.size() > 256) indexed = false;
    }

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here with longjmp on any write error; the structs and file are released
    // and the call returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    std::vector<std::uint8_t> rowsData;
    std::vector<png_bytep> rows(h_);
    if (indexed) {
        // Sort the palette so that translucent entries come first (short tRNS).
        std::vector<std::uint32_t> keys;
        for (auto& [k, v] : palette) keys.push_back(k);
        // Sorting by the alpha byte puts opaque (255) entries last, in a stable order. tRNS then
        // only needs entries up to the last translucent index: alphas 0, 128, 255 give a tRNS of
        // length 2.
        std::stable_sort(keys.begin(), keys.end(),
                         [](std::uint32_t a, std::uint32_t b) { return (a & 0xff) < (b & 0xff); });
        std::vector<png_color> pal(keys.size());
        std::vector<png_byte> trns(keys.size());
        int lastTranslucent = -1;
        for (size_t i = 0; i < keys.size(); ++i) {
            // The map's values become indices into the sorted palette, and the pixel lookup below
            // reads them.
            palette[keys[i]] = static_cast<int>(i);
            pal[i] = {static_cast<png_byte>(keys[i] >> 24), static_cast<png_byte>(keys[i] >> 16),
                      static_cast<png_byte>(keys[i] >> 8)};
            trns[i] = static_cast<png_byte>(keys[i] & 0xff);
            if (trns[i] != 255) lastTranslucent = static_cast<int>(i);
        }
        png_set_IHDR(png, info, w_, h_, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, pal.data(), static_cast<int>(pal.size()));
        if (lastTranslucent >= 0) png_set_tRNS(png, info, trns.data(), lastTranslucent + 1, nullptr);
        // Indexed rows use no filter; RGBA rows below let libpng choose among all filters.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        rowsData.resize(static_cast<size_t>(w_) * h_);
        for (size_t i = 0; i < px_.size(); ++i) {
            std::uint32_t key = (std::uint32_t(rgba[i * 4]) << 24) | (std::uint32_t(rgba[i * 4 + 1]) << 16) |
                                (std::uint32_t(rgba[i * 4 + 2]) << 8) | rgba[i * 4 + 3];
            rowsData[i] = static_cast<std::uint8_t>(palette[key]);
        }
        // Each row points into the buffer, one byte per pixel for indexed output.
        for (int y = 0; y < h_; ++y) rows[y] = rowsData.data() + static_cast<size_t>(y) * w_;
    } else {
        png_set_IHDR(png, info, w_, h_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
        for (int y = 0; y < h_; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * w_ * 4;
    }
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

// --- shape helpers ---------------------------------------------------------------------

void strokeLine(Mask& m, V2 a, V2 b, float width) {
    // The box grows by half the width, and subtracting hw from the segment distance makes a
    // capsule with rounded ends.
    const float hw = width * 0.5f;
    fillAdd(
        m,
        {std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::max(a.x, b.x) + hw, std::max(a.y, b.y) + hw},
        [&](V2 p) { return sdSegment(p, a, b) - hw; });
}

void cutLine(Mask& m, V2 a, V2 b, float width) {
    const float hw = width * 0.5f;
    fillCut(
        m,
        {std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::max(a.x, b.x) + hw, std::max(a.y, b.y) + hw},
        [&](V2 p) { return sdSegment(p, a, b) - hw; });
}

void strokePolyline(Mask& m, const std::vector<V2>& pts, float width, bool closed) {
    // Each consecutive pair becomes a capsule; closed adds the last-to-first side.
    if (pts.size() < 2) return;
    for (size_t i = 0; i + 1 < pts.size(); ++i) strokeLine(m, pts[i], pts[i + 1], width);
    if (closed) strokeLine(m, pts.back(), pts.front(), width);
}

void fillCircle(Mask& m, V2 c, float r, float soft) {
    fillAdd(
        m, boxAround(c, r + soft), [&](V2 p) { return sdCircle(p, c, r); }, soft);
}

void strokeCircle(Mask& m, V2 c, float r, float width) {
    // Taking the absolute distance minus half the width gives a ring centred on radius r.
    fillAdd(m, boxAround(c, r + width), [&](V2 p) { return std::fabs(sdCircle(p, c, r)) - width * 0.5f; });
}

void fillRoundRect(Mask& m, V2 c, V2 half, float radius, float soft) {
    fillAdd(
        m, {c.x - half.x - soft, c.y - half.y - soft, c.x + half.x + soft, c.y + half.y + soft},
        [&](V2 p) { return sdRoundRect(p, c, half, radius); }, soft);
}

void strokeRoundRect(Mask& m, V2 c, V2 half, float radius, float width) {
    fillAdd(m, {c.x - half.x - width, c.y - half.y - width, c.x + half.x + width, c.y + half.y + width},
            [&](V2 p) { return std::fabs(sdRoundRect(p, c, half, radius)) - width * 0.5f; });
}

namespace {
Box polyBox(const std::vector<V2>& poly) {
    // Starting from ±1e9 lets any point shrink the box; an empty polygon leaves it inverted.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (V2 p : poly) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}
} // namespace

void fillPolygon(Mask& m, const std::vector<V2>& poly, float soft) {
    Box b = polyBox(poly);
    // The box grows by soft so the feathered edge is not clipped.
    b = {b.x0 - soft, b.y0 - soft, b.x1 + soft, b.y1 + soft};
    fillAdd(
        m, b, [&](V2 p) { return sdPolygon(p, poly); }, soft);
}

void cutPolygon(Mask& m, const std::vector<V2>& poly) {
    fillCut(m, polyBox(poly), [&](V2 p) { return sdPolygon(p, poly); });
}

void strokeArc(Mask& m, V2 c, float r, float a0, float a1, float width) {
    fillAdd(m, boxAround(c, r + width), [&](V2 p) { return sdArc(p, c, r, a0, a1) - width * 0.5f; });
}

void cutCircle(Mask& m, V2 c, float r) {
    fillCut(m, boxAround(c, r), [&](V2 p) { return sdCircle(p, c, r); });
}

void cutRoundRect(Mask& m, V2 c, V2 half, float radius) {
    fillCut(m, {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y},
            [&](V2 p) { return sdRoundRect(p, c, half, radius); });
}

std::vector<V2> regularPolygon(V2 c, float r, int n, float startRad) {
    std::vector<V2> v;
    // n vertices evenly spaced around c, starting at startRad.
    for (int i = 0; i < n; ++i) v.push_back(polar(c, r, startRad + 2.f * kPi * i / n));
    return v;
}

std::vector<V2> star(V2 c, float rOuter, float rInner, int points, float startRad) {
    std::vector<V2> v;
    // 2 × points vertices alternating outer and inner radius, π / points apart: five points give
    // ten vertices 36° apart.
    for (int i = 0; i < points * 2; ++i)
        v.push_back(polar(c, (i % 2) ? rInner : rOuter, startRad + kPi * i / points));
    return v;
}

} // namespace ag
