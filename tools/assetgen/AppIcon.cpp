// The application icon for the desktop menu: a dark tile on which a cable
// runs as a "W" from a blue battery node to a green target ring. Each size
// is drawn afresh (no scaling), with strokes kept at least a pixel wide so
// the W still reads at 16 x 16.
#include "Common.h"

#include <cstdio>

namespace ag {
namespace {

Image appIcon(int size) {
    const float n = static_cast<float>(size);
    const float u = n / 256.f; // drawing unit: the 256 px icon
    auto px = [&](float v, float atLeast) { return std::max(v * u, atLeast); };
    Image img(size, size);

    // The tile, with a soft shadow where there is room for one.
    const V2 c{n / 2.f, n / 2.f};
    const float margin = px(12, 0.5f);
    const V2 half{n / 2.f - margin, n / 2.f - margin};
    const float radius = px(44, 2.5f);
    if (size >= 32) {
        Mask sh(size, size);
        fillRoundRect(sh, c + V2{0, 4 * u}, half, radius, 6 * u);
        img.paint(sh, rgb(8, 12, 24, 0.35f));
    }
    Mask tile(size, size);
    fillRoundRect(tile, c, half, radius);
    img.paint(tile, LinearGradient{{0, margin}, {0, n - margin}, rgb(58, 68, 92), rgb(24, 28, 42)});

    // The W: a cable from the node on the left to the ring on the right.
    const std::vector<V2> w{
        {58 * u, 92 * u}, {90 * u, 176 * u}, {128 * u, 112 * u}, {166 * u, 176 * u}, {198 * u, 92 * u}};
    Mask cable(size, size);
    strokePolyline(cable, w, px(22, 1.6f));
    if (size >= 48) {
        Mask glow = cable.blurred(8 * u);
        img.paint(glow, withAlpha(rgb(255, 120, 80), 0.45f));
    }
    img.paint(cable, rgb(235, 79, 51));

    // The cable ends at the ring: its hole shows the tile.
    const float ringR = px(24, 1.6f), ringW = px(12, 1.1f);
    Mask hole(size, size);
    fillCircle(hole, w.back(), ringR);
    img.paint(hole, LinearGradient{{0, margin}, {0, n - margin}, rgb(58, 68, 92), rgb(24, 28, 42)});
    Mask node(size, size), ring(size, size);
    fillCircle(node, w.front(), px(26, 1.8f));
    strokeCircle(ring, w.back(), ringR, ringW);
    if (size >= 24) fillCircle(ring, w.back(), px(9, 1.f));
    img.paint(node, pal::blue);
    img.paint(ring, pal::greenSoft);
    if (size >= 32) {
        Mask shine(size, size);
        fillCircle(shine, w.front() - V2{8 * u, 8 * u}, 8 * u);
        img.paint(shine, withAlpha(pal::white, 0.55f));
    }
    img.bleedEdges();
    return img;
}

} // namespace

void makeAppIcons(const std::filesystem::path& out) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = out / "hicolor" / dim / "apps" / "wirl.png";
        std::filesystem::create_directories(file.parent_path());
        if (!appIcon(size).savePng(file.string())) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            std::exit(1);
        }
    }
}

} // namespace ag
