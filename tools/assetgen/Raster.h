// Anti-aliased software rasteriser for the asset generator.
//
// Everything is drawn from signed distance functions (negative inside) into
// coverage masks, which are then composited onto float RGBA images with a
// paint. No display or GL context is needed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ag {

constexpr float kPi = 3.14159265358979f;

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float len(V2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline V2 rot(V2 a, float rad) {
    const float c = std::cos(rad), s = std::sin(rad);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline V2 polar(V2 c, float r, float rad) {
    return {c.x + r * std::cos(rad), c.y + r * std::sin(rad)};
}
inline float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float deg(float d) {
    return d * kPi / 180.f;
}

// Straight (not premultiplied) colour, channels 0..1.
struct Col {
    float r = 0, g = 0, b = 0, a = 0;
};
inline Col rgb(int r, int g, int b, float a = 1.f) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}
inline Col withAlpha(Col c, float a) {
    return {c.r, c.g, c.b, a};
}
Col mix(Col a, Col b, float t);

struct Box {
    float x0, y0, x1, y1;
};
inline Box boxAround(V2 c, float r) {
    return {c.x - r, c.y - r, c.x + r, c.y + r};
}

// --- signed distance functions (pixel units, negative inside) -------------
float sdCircle(V2 p, V2 c, float r);
float sdRoundRect(V2 p, V2 c, V2 half, float radius);
float sdSegment(V2 p, V2 a, V2 b); // distance to the segment (>= 0)
float sdPolygon(V2 p, const std::vector<V2>& poly);
// Arc of radius r around c from angle a0 to a1 (radians, a0 < a1, y down);
// unsigned distance to the arc line.
float sdArc(V2 p, V2 c, float r, float a0, float a1);

// Coverage of a pixel whose centre has signed distance d. soft > 0 blurs.
inline float coverage(float d, float soft = 0.f) {
    if (soft <= 0.f) return clamp01(0.5f - d);
    return 1.f - smooth(-soft, soft, d);
}

// --- coverage mask ---------------------------------------------------------
class Mask {
public:
    Mask() = default;
    Mask(int w, int h) : w_(w), h_(h), v_(static_cast<size_t>(w) * h, 0.f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    float at(int x, int y) const { return v_[static_cast<size_t>(y) * w_ + x]; }
    float& at(int x, int y) { return v_[static_cast<size_t>(y) * w_ + x]; }
    float sample(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0.f;
        return at(x, y);
    }

    // Keep only what lies inside the shape.
    template <class F> void intersect(F&& sdf, float soft = 0.f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float& v = at(x, y);
                if (v > 0.f) v = std::min(v, coverage(sdf(V2{x + 0.5f, y + 0.5f}), soft));
            }
    }
    void addMask(const Mask& m, int dx = 0, int dy = 0);
    void cutMask(const Mask& m, int dx = 0, int dy = 0);
    void scale(float s) {
        for (float& v : v_) v *= s;
    }
    Mask blurred(float radius) const; // approx. Gaussian (three box passes)
    Mask dilated(float radius) const; // morphological grow by a disc

    // Evaluate sdf at the pixel centres of the box (padded) and call g(x, y, d).
    template <class F, class G> void each(Box b, float soft, F&& sdf, G&& g) {
        const float pad = 2.f + soft;
        const int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - pad)));
        const int y0 = std::max(0, static_cast<int>(std::floor(b.y0 - pad)));
        const int x1 = std::min(w_, static_cast<int>(std::ceil(b.x1 + pad)));
        const int y1 = std::min(h_, static_cast<int>(std::ceil(b.y1 + pad)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) g(x, y, sdf(V2{x + 0.5f, y + 0.5f}));
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<float> v_;
};

// Union with a shape (coverage max) and cut a shape away (min with complement).
template <class F> void fillAdd(Mask& m, Box b, F&& sdf, float soft = 0.f) {
    m.each(b, soft, sdf, [&](int x, int y, float d) {
        float& v = m.at(x, y);
        v = std::max(v, coverage(d, soft));
    });
}
template <class F> void fillCut(Mask& m, Box b, F&& sdf, float soft = 0.f) {
    m.each(b, soft, sdf, [&](int x, int y, float d) {
        float& v = m.at(x, y);
        v = std::min(v, 1.f - coverage(d, soft));
    });
}

// --- images ------------------------------------------------------------------
class Image {
public:
    Image() = default;
    Image(int w, int h, Col fill = {}) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Col& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Col& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Source-over of colour c with the given coverage.
    void blend(int x, int y, Col c, float cov);
    // Composite a mask with a paint function Col(V2) at offset (dx, dy).
    template <class P> void paint(const Mask& m, P&& paintFn, int dx = 0, int dy = 0, float opacity = 1.f) {
        for (int y = 0; y < m.height(); ++y) {
            const int ty = y + dy;
            if (ty < 0 || ty >= h_) continue;
            for (int x = 0; x < m.width(); ++x) {
                const int tx = x + dx;
                if (tx < 0 || tx >= w_) continue;
                const float cov = m.at(x, y) * opacity;
                if (cov <= 0.f) continue;
                blend(tx, ty, paintFn(V2{tx + 0.5f, ty + 0.5f}), cov);
            }
        }
    }
    void paint(const Mask& m, Col c, int dx = 0, int dy = 0, float opacity = 1.f) {
        paint(
            m, [c](V2) { return c; }, dx, dy, opacity);
    }
    // Draw another image over this one.
    void over(const Image& src, int dx, int dy, float opacity = 1.f);
    // Replace a rectangle with another image (no blending).
    void copyFrom(const Image& src, int dx, int dy);
    // Multiply every alpha by the mask value (same size).
    void multiplyAlpha(const Mask& m);
    // Quantise colour and alpha to steps (smaller PNGs for large sheets).
    void posterize(int colourLevels, int alphaLevels);

    // Give fully transparent pixels the colour of their visible neighbours so
    // that filtered sampling does not pull dark fringes into the edges.
    void bleedEdges(int passes = 2);
    bool savePng(const std::string& path) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Col> px_;
};

// --- paints -------------------------------------------------------------------
struct LinearGradient {
    V2 a, b;
    Col ca, cb;
    Col operator()(V2 p) const {
        const V2 d = b - a;
        const float t = clamp01(dot(p - a, d) / dot(d, d));
        return mix(ca, cb, t);
    }
};
struct RadialGradient {
    V2 c;
    float r;
    Col inner, outer;
    Col operator()(V2 p) const { return mix(inner, outer, clamp01(len(p - c) / r)); }
};

// --- convenience shape helpers that fill a new mask ---------------------------
// Stroke of a polyline (round caps and joins).
void strokePolyline(Mask& m, const std::vector<V2>& pts, float width, bool closed = false);
void strokeLine(Mask& m, V2 a, V2 b, float width);
void fillCircle(Mask& m, V2 c, float r, float soft = 0.f);
void strokeCircle(Mask& m, V2 c, float r, float width);
void fillRoundRect(Mask& m, V2 c, V2 half, float radius, float soft = 0.f);
void strokeRoundRect(Mask& m, V2 c, V2 half, float radius, float width);
void fillPolygon(Mask& m, const std::vector<V2>& poly, float soft = 0.f);
void strokeArc(Mask& m, V2 c, float r, float a0, float a1, float width);
void cutCircle(Mask& m, V2 c, float r);
void cutRoundRect(Mask& m, V2 c, V2 half, float radius);
void cutPolygon(Mask& m, const std::vector<V2>& poly);
void cutLine(Mask& m, V2 a, V2 b, float width);

// Regular polygon / star helpers.
std::vector<V2> regularPolygon(V2 c, float r, int n, float startRad);
std::vector<V2> star(V2 c, float rOuter, float rInner, int points, float startRad);

// Deterministic pseudo-random numbers (fixed seeds, same sequence everywhere).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_((seed * 2654435761u) ^ 0x9E3779B9u) {
        if (s_ == 0) s_ = 1;
        for (int i = 0; i < 8; ++i) next();
    }
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float uniform() { return (next() >> 8) * (1.f / 16777216.f); }
    float range(float a, float b) { return a + (b - a) * uniform(); }

private:
    std::uint32_t s_;
};

} // namespace ag
