// Interface textures: board background and overlay, menu and button faces,
// rank badges, trophies, challenge icons, hover details, cursors and logos.
#include "Common.h"

namespace ag {

namespace {

// kPanel fills the continue face, the sub menu panel and the detail box; kPanelEdge is the sub
// menu panel's edge.
const Col kPanel = rgb(32, 38, 52);
const Col kPanelEdge = rgb(74, 84, 104);

// --- board ---------------------------------------------------------------------------

// The board tile: calm, light, a faint dot grid every 50 units with a
// stronger dot every 200 (the tile is drawn 1:1 in world units).
Image boardTile() {
    Image img(200, 200, pal::boardBg);
    Mask small(200, 200), big(200, 200);
    // A 4 x 4 grid of dots 50 apart, offset 25 from the tile edges so spacing stays even across
    // tile seams; only the dot at (75, 75) is big, giving one strong dot per tile.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const V2 p{25.f + 50.f * i, 25.f + 50.f * j};
            if (i == 1 && j == 1)
                fillCircle(big, p, 2.6f);
            else
                fillCircle(small, p, 1.7f);
        }
    img.paint(small, rgb(204, 211, 222));
    img.paint(big, rgb(186, 195, 209));
    return img;
}

// Overlay stretched over the whole window: a light vignette.
Image vignette() {
    // Small image, since it is stretched over the window and only holds a smooth gradient.
    const int w = 480, h = 270;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // u and v map pixel centres to -1 .. 1 and d weighs v more than u; alpha is 0 for d up
            // to 0.75 and ramps to 0.2 by d 1.45, and near the corners d is about 1.38.
            const float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
            const float d = std::sqrt(u * u * 0.8f + v * v * 1.1f);
            const float a = 0.2f * smooth(0.75f, 1.45f, d);
            img.at(x, y) = withAlpha(rgb(18, 28, 48), a);
        }
    return img;
}

// --- buttons and panels -------------------------------------------------------------

Image roundPanel(int w, int h, float radius, Col fill, Col edge, float edgeW, float shadow = 0.f) {
    Image img(w, h);
    const V2 c{w / 2.f, h / 2.f};
    // The body is inset by the shadow size plus 2 so the shadow, shifted down by 0.4 * shadow,
    // stays inside the image; with no shadow the inset is 1 px.
    const float inset = shadow > 0 ? shadow + 2 : 1.f;
    const V2 half{w / 2.f - inset, h / 2.f - inset};
    if (shadow > 0) {
        Mask s(w, h);
        fillRoundRect(s, c + V2{0, shadow * 0.4f}, half, radius, shadow);
        img.paint(s, rgb(0, 0, 0, 0.35f));
    }
    Mask body(w, h);
    fillRoundRect(body, c, half, radius);
    // Vertical gradient from 8 percent lighter at the top to the plain fill at the bottom.
    img.paint(body, LinearGradient{{0, 0}, {0, float(h)}, mix(fill, pal::white, 0.08f), fill});
    if (edgeW > 0) {
        Mask e(w, h);
        fillAdd(e, {0, 0, float(w), float(h)},
                [&](V2 p) { return std::fabs(sdRoundRect(p, c, half, radius) + edgeW / 2) - edgeW / 2; });
        img.paint(e, edge);
    }
    return img;
}

Image menuButton() {
    Image img = roundPanel(80, 80, 18, pal::accent, pal::accentDark, 3, 4);
    Mask bars(80, 80);
    // Three white bars 12 px apart form the menu glyph.
    for (float y : {27.f, 39.f, 51.f}) fillRoundRect(bars, {40, y}, {17, 3.5f}, 3);
    img.paint(bars, pal::white);
    img.bleedEdges();
    return img;
}

Image wideButton(int w, int h, bool pressed) {
    // Pressed swaps to the dark accent fill with a darker edge and drops the shadow from 5 to 2.
    Image img = roundPanel(w, h, 16, pressed ? pal::accentDark : pal::accent,
                           pressed ? rgb(150, 84, 6) : pal::accentDark, 3, pressed ? 2 : 5);
    img.bleedEdges();
    return img;
}

Image continueFace() {
    // Face of the replay "Continue" button; the game writes the caption in
    // the middle, play marks sit at both ends.
    Image img = roundPanel(600, 100, 24, kPanel, pal::accent, 4, 6);
    Mask tri(600, 100);
    // Play triangles near each end and faint lines beside them; x 220 to 380 stays empty for the
    // caption.
    fillPolygon(tri, {{48, 30}, {80, 50}, {48, 70}});
    fillPolygon(tri, {{520, 30}, {552, 50}, {520, 70}});
    img.paint(tri, pal::accent);
    Mask line(600, 100);
    strokeLine(line, {120, 50}, {220, 50}, 3);
    strokeLine(line, {380, 50}, {480, 50}, 3);
    img.paint(line, withAlpha(pal::accent, 0.45f));
    img.bleedEdges();
    return img;
}

Image menuBackground() {
    // Full-screen backdrop of the menu: deep slate with faint circuit traces.
    const int w = 960, h = 540;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            // Radial mix centred slightly above the middle, light in the centre and fully dark
            // from d 0.75 outward; horizontal distances weigh 1.6 times as much as vertical ones.
            const float d = std::sqrt((u - 0.5f) * (u - 0.5f) * 1.6f + (v - 0.45f) * (v - 0.45f));
            img.at(x, y) = mix(rgb(44, 54, 74), rgb(20, 24, 34), smooth(0.f, 0.75f, d));
        }
    // A fixed seed, so the trace layout depends only on the Rng sequence for 7.
    Rng rng(7);
    Mask traces(w, h), pads(w, h);
    for (int i = 0; i < 26; ++i) {
        V2 p{rng.range(0, float(w)), rng.range(0, float(h))};
        std::vector<V2> path{p};
        for (int k = 0; k < 4; ++k) {
            // 0 right, 1 left, 2 and 3 the two rightward diagonals; any value of 3 or more takes
            // the last branch. Each trace has 4 segments of 40 to 140 px from a random start and
            // can run past the image edge.
            const int dir = static_cast<int>(rng.uniform() * 4);
            const float l = rng.range(40, 140);
            const V2 d = dir == 0   ? V2{1, 0}
                         : dir == 1 ? V2{-1, 0}
                         : dir == 2 ? V2{0.7071f, 0.7071f}
                                    : V2{0.7071f, -0.7071f};
            p = p + d * l;
            path.push_back(p);
        }
        strokePolyline(traces, path, 2.f);
        // Pads mark both ends of each trace.
        fillCircle(pads, path.front(), 4.5f);
        fillCircle(pads, path.back(), 4.5f);
    }
    img.paint(traces, withAlpha(rgb(120, 150, 200), 0.16f));
    img.paint(pads, withAlpha(rgb(120, 150, 200), 0.3f));
    return img;
}

Image subMenuPanel() {
    Image img = roundPanel(384, 320, 20, kPanel, kPanelEdge, 3, 6);
    Mask head(384, 320);
    // Accent header bar across the top, 340 px wide.
    fillRoundRect(head, {192, 34}, {170, 18}, 10);
    img.paint(head, withAlpha(pal::accent, 0.9f));
    img.bleedEdges();
    return img;
}

// --- ranks, trophies, challenges --------------------------------------------------------

Image rankBadge(int tier) {
    // 70 x 70, on the dark bar; the player's level is written in the middle
    // in white, so the middle stays dark.
    static const Col tiers[5] = {rgb(196, 128, 74), rgb(190, 200, 214), rgb(255, 196, 40), rgb(52, 200, 140),
                                 rgb(160, 110, 255)};
    // tier must be 1 to 5; it indexes the colour table at tier - 1.
    const Col col = tiers[tier - 1];
    Image img(70, 70);
    const V2 c{35, 33};
    const auto hex = regularPolygon(c, 30, 6, -kPi / 2);
    Mask outer(70, 70), inner(70, 70);
    fillPolygon(outer, hex);
    Mask o2(70, 70);
    // Distance to the hexagon minus 3 is negative up to 3 px outside it, so o2 is the hexagon
    // grown by 3 px; painted dark first, it leaves a dark rim around the coloured hexagon.
    fillAdd(
        o2, {0, 0, 70, 70}, [&](V2 p) { return sdPolygon(p, hex) - 3.f; }, 0.f);
    img.paint(o2, rgb(10, 12, 18, 0.6f));
    img.paint(outer,
              LinearGradient{{0, 4}, {0, 64}, mix(col, pal::white, 0.35f), mix(col, rgb(0, 0, 0), 0.25f)});
    // An inner hexagon of radius 23 is painted dark over the coloured one, leaving a 7 px coloured
    // frame around the dark middle.
    fillPolygon(inner, regularPolygon(c, 23, 6, -kPi / 2));
    img.paint(inner, LinearGradient{{0, 10}, {0, 56}, rgb(52, 60, 80), rgb(24, 28, 40)});
    // Pips along the bottom: one per tier.
    Mask pips(70, 70);
    for (int i = 0; i < tier; ++i) {
        // Pips are 8 px apart and centred on x 35: tier 3 gives x 27, 35 and 43.
        const float x = 35 + (i - (tier - 1) / 2.f) * 8.f;
        fillCircle(pips, {x, 63.5f}, 2.6f);
    }
    img.paint(pips, mix(col, pal::white, 0.3f));
    img.bleedEdges();
    return img;
}

void cupShape(Mask& m, float s) {
    // A trophy cup in a 200 x 200 box, scaled by s about the centre.
    auto P = [&](float x, float y) { return V2{100 + (x - 100) * s, 100 + (y - 100) * s}; };
    std::vector<V2> bowl{P(46, 34), P(154, 34)};
    // Angles 0 to pi with positive sine trace the lower half of an ellipse with half widths 54 and
    // 86 below the rim at y 34, so the bowl reaches down to y 120.
    for (int i = 0; i <= 24; ++i) {
        const float a = kPi * i / 24;
        bowl.push_back(P(100 + 54 * std::cos(a), 34 + 86 * std::sin(a)));
    }
    fillPolygon(m, bowl);
    // Stem, then two steps of the base, each wider than the one above.
    fillRoundRect(m, P(100, 134), V2{9 * s, 18 * s}, 3);
    fillRoundRect(m, P(100, 156), V2{34 * s, 8 * s}, 4);
    fillRoundRect(m, P(100, 172), V2{46 * s, 9 * s}, 4);
    // Handles.
    strokeArc(m, P(46, 66), 24 * s, deg(90), deg(270), 10 * s);
    strokeArc(m, P(154, 66), 24 * s, deg(-90), deg(90), 10 * s);
}

Image trophy(int kind) {
    // 0 none, 1 bronze, 2 silver, 3 gold, 4 diamond. 200 x 200, shown at 35%.
    Image img(200, 200);
    Mask cup(200, 200);
    cupShape(cup, 1.f);
    // Kind 0 is only an outline: the 5 px ring left after cutting the cup from its dilated copy,
    // with a faint fill.
    if (kind == 0) {
        Mask edge = cup.dilated(5);
        edge.cutMask(cup);
        img.paint(edge, rgb(150, 160, 178));
        img.paint(cup, withAlpha(rgb(150, 160, 178), 0.18f));
        img.bleedEdges();
        return img;
    }
    // Entry 0 is never read, since kind 0 returns above; kind must be 0 to 4.
    static const Col hi[5] = {
        {}, rgb(240, 180, 130), rgb(248, 250, 255), rgb(255, 240, 150), rgb(210, 250, 255)};
    static const Col lo[5] = {{}, rgb(150, 82, 36), rgb(140, 150, 168), rgb(214, 140, 10), rgb(40, 150, 230)};
    Mask outline = cup.dilated(5);
    img.paint(outline, rgb(14, 16, 24, 0.85f));
    img.paint(cup, LinearGradient{{40, 20}, {170, 190}, hi[kind], lo[kind]});
    Mask shine(200, 200);
    strokeArc(shine, {100, 34}, 66, deg(112), deg(150), 9);
    // The function is negative where the cup mask is above 0.5, the sign the distance functions
    // here use for inside, so the shine stays within the cup.
    shine.intersect([&](V2 p) { return -cup.sample(int(p.x), int(p.y)) + 0.5f; });
    img.paint(shine, withAlpha(pal::white, 0.75f));
    if (kind == 4) {
        // A gem on the bowl.
        Mask gem(200, 200);
        // Diamond gem; the two facet triangles overlay its upper right and lower left quarters in
        // light blue.
        fillPolygon(gem, {{100, 48}, {124, 70}, {100, 104}, {76, 70}});
        img.paint(gem, rgb(255, 255, 255));
        Mask facet(200, 200);
        fillPolygon(facet, {{100, 48}, {124, 70}, {100, 70}});
        fillPolygon(facet, {{76, 70}, {100, 70}, {100, 104}});
        img.paint(facet, rgb(140, 220, 255));
        Mask sparkle(200, 200);
        fillPolygon(sparkle, star({150, 30}, 16, 4, 4, 0));
        fillPolygon(sparkle, star({42, 120}, 11, 3, 4, 0));
        img.paint(sparkle, pal::white);
    } else {
        Mask starM(200, 200);
        // Five-point star pointing up, in the cup's dark tone at 80 percent.
        fillPolygon(starM, star({100, 76}, 22, 9, 5, -kPi / 2));
        img.paint(starM, withAlpha(lo[kind], 0.8f));
    }
    img.bleedEdges();
    return img;
}

// Challenge icons (60 x 60) shown in the rank detail box: grey while open,
// gold once met.
Image challengeIcon(int which, bool won) {
    Image img(60, 60);
    // Open challenges are grey, won ones gold.
    const Col c = won ? rgb(255, 200, 50) : rgb(150, 160, 178);
    Mask m(60, 60);
    const V2 k{30, 31};
    // which 0 is the stopwatch, 1 the pointer, any other value the retry arrow.
    if (which == 0) {
        // Stopwatch.
        strokeCircle(m, k + V2{0, 3}, 20, 5);
        fillRoundRect(m, {30, 7}, {6, 3}, 1.5f);
        strokeLine(m, {30, 9}, {30, 13}, 4);
        strokeLine(m, k + V2{0, 3}, k + V2{0, -9}, 4);
        strokeLine(m, k + V2{0, 3}, k + V2{8, 8}, 4);
    } else if (which == 1) {
        // Pointer with a click burst.
        fillPolygon(m, {{22, 14}, {46, 36}, {35, 37}, {41, 50}, {35, 53}, {29, 40}, {22, 47}});
        for (int i = 0; i < 3; ++i) {
            const float a = deg(200 + 35 * i);
            strokeLine(m, polar({20, 12}, 7, a), polar({20, 12}, 13, a), 3.5f);
        }
    } else {
        // Retry arrow.
        strokeArc(m, k, 18, deg(-60), deg(230), 5);
        // The head is placed at the arc's start angle, -60 degrees.
        const V2 tip = polar(k, 18, deg(-60));
        fillPolygon(m, {tip + V2{8, -6}, tip + V2{-9, -7}, tip + V2{4, 10}});
    }
    // Dark 2 px outline painted under the glyph.
    Mask edge = m.dilated(2);
    img.paint(edge, rgb(10, 12, 18, 0.6f));
    img.paint(m, c);
    if (won) {
        // Green check badge in the lower right corner, drawn over the glyph.
        Mask check(60, 60), disc(60, 60);
        fillCircle(disc, {48, 48}, 10);
        strokePolyline(check, {{43, 48}, {47, 52}, {54, 43}}, 3.5f);
        img.paint(disc, rgb(46, 180, 90));
        img.paint(check, pal::white);
    }
    img.bleedEdges();
    return img;
}

Image detailBox() {
    // Opens above the trophy; its origin is the middle of its bottom edge.
    const int w = 300, h = 170;
    Image img(w, h);
    Mask body(w, h);
    // Body spans y 4 to 154; the pointer triangle below it ends at (150, 168), the middle of the
    // bottom edge.
    fillRoundRect(body, {150, 79}, {146, 75}, 14);
    fillPolygon(body, {{136, 150}, {164, 150}, {150, 168}});
    Mask edge = body.dilated(2);
    img.paint(edge, withAlpha(pal::accent, 0.9f));
    img.paint(body, withAlpha(kPanel, 0.96f));
    img.bleedEdges();
    return img;
}

// --- hover details ---------------------------------------------------------------------

Image hoverDetail(int w, int h, int kind) {
    // Drawn over a hovered switch: an amber halo inside the body edge and a
    // hint of what a click does. kind 0 lane switch, 1 on/off, 2 toggle plate.
    Image img(w, h);
    const V2 c{w / 2.f, h / 2.f};
    Mask halo(w, h);
    // Kind 1 uses a round halo of radius w/2 - 17, the others a rounded rectangle inset 17 from
    // each side; |distance| - 3 makes either one a band 6 px wide along that outline.
    if (kind == 1)
        fillAdd(halo, {0, 0, float(w), float(h)},
                [&](V2 p) { return std::fabs(sdCircle(p, c, w / 2.f - 17)) - 3.f; });
    else
        fillAdd(halo, {0, 0, float(w), float(h)}, [&](V2 p) {
            return std::fabs(sdRoundRect(p, c, {w / 2.f - 17, h / 2.f - 17}, 18)) - 3.f;
        });
    // A blurred copy under the sharp band gives the glow.
    img.paint(halo.blurred(4), withAlpha(pal::accent, 0.55f));
    img.paint(halo, withAlpha(pal::accent, 0.9f));
    Mask hint(w, h);
    if (kind == 0) {
        // Up and down marks: a click moves the lever to the other lane (the
        // same picture serves the output and the input switch).
        for (float sy : {-1.f, 1.f}) {
            const V2 tip = c + V2{0, sy * 158.f};
            fillPolygon(hint, {tip, tip + V2{-16, -sy * 14}, tip + V2{16, -sy * 14}});
            const V2 tip2 = tip - V2{0, sy * 18.f};
            fillPolygon(hint, {tip2, tip2 + V2{-16, -sy * 14}, tip2 + V2{16, -sy * 14}});
        }
        (void)h;
    } else if (kind == 1) {
        // Two 60-degree arcs of radius 70 on opposite sides, each with a head 6 degrees past its
        // end, so both point the same way round.
        for (float a0 : {deg(-60), deg(120)}) {
            strokeArc(hint, c, 70, a0, a0 + deg(60), 5);
            const V2 tip = polar(c, 70, a0 + deg(66));
            const V2 d = rot(V2{0, 1}, a0 + deg(66));
            fillPolygon(hint,
                        {tip + d * 6, tip - d * 10 + V2{-d.y, d.x} * 9, tip - d * 10 - V2{-d.y, d.x} * 9});
        }
    } else {
        // Twelve radial ticks between radii 66 and 76.
        for (int i = 0; i < 12; ++i) {
            const float a = 2 * kPi * i / 12;
            strokeLine(hint, polar(c, 66, a), polar(c, 76, a), 5);
        }
    }
    img.paint(hint, pal::accentDark);
    img.bleedEdges();
    return img;
}

// --- cursors ---------------------------------------------------------------------------

std::vector<V2> arrowPointer(float s) {
    // Arrow pointer outline with its tip at (3, 3); s scales it about the tip.
    return {{3, 3},
            {3 + 0 * s, 3 + 30 * s},
            {3 + 8 * s, 3 + 23 * s},
            {3 + 13.5f * s, 3 + 34 * s},
            {3 + 18.5f * s, 3 + 31.5f * s},
            {3 + 13 * s, 3 + 21 * s},
            {3 + 23 * s, 3 + 21 * s}};
}

Image cursor(bool del) {
    Image img(48, 48);
    const auto arrow = arrowPointer(1.f);
    Mask m(48, 48);
    fillPolygon(m, arrow);
    Mask edge = m.dilated(2.2f);
    Mask shadow = edge.blurred(2.5f);
    // Layers bottom to top: the blurred shadow with offset arguments (1, 2), the white outline,
    // the dark arrow.
    img.paint(shadow, rgb(0, 0, 0, 0.35f), 1, 2);
    img.paint(edge, pal::white);
    img.paint(m, pal::ink);
    if (del) {
        // The delete cursor adds a red disc with a white cross at (35, 35), over the arrow's lower
        // right, ringed in white.
        Mask disc(48, 48), x(48, 48);
        fillCircle(disc, {35, 35}, 11);
        strokeLine(x, {30, 30}, {40, 40}, 3.5f);
        strokeLine(x, {40, 30}, {30, 40}, 3.5f);
        Mask ring = disc.dilated(2);
        img.paint(ring, pal::white);
        img.paint(disc, rgb(222, 46, 40));
        img.paint(x, pal::white);
    }
    img.bleedEdges();
    return img;
}

// --- logos -----------------------------------------------------------------------------

// "Wirl": the i's dot is a powered node, a cable runs from a battery node
// under the word to a target ring.
Image logo(const Ctx& ctx, int w, int h, float textPx, bool shadowed) {
    Image img(w, h);
    std::vector<Box> boxes;
    // The word uses a dotless i, so the dot is drawn below as a node; boxes receives glyph boxes,
    // boxes[1] being the i's. An empty render leaves the image blank.
    Mask text = renderText(ctx.fonts.regular, "W\u0131rl", textPx, 8, textPx * 0.02f, &boxes);
    if (text.width() == 0) return img;
    text = text.dilated(textPx * 0.012f);
    const int tx = (w - text.width()) / 2;
    const int ty = static_cast<int>(h * 0.44f - text.height() / 2.f);
    // Sizes below are given for 200 px text: s is 0.48 for the small logo and 1.15 for the welcome
    // logo.
    const float s = textPx / 200.f;
    // Cable under the word.
    const float baseY = ty + (boxes.empty() ? text.height() : boxes[0].y1) + 26 * s;
    const float left = tx + 10 * s, right = tx + text.width() - 10 * s;
    Mask cable(w, h);
    std::vector<V2> path;
    for (int i = 0; i <= 80; ++i) {
        const float t = i / 80.f;
        // One full sine period of amplitude 9 s; the cable stops 11 s short of right, before the
        // ring.
        path.push_back({lerp(left, right - 11 * s, t), baseY + std::sin(t * kPi * 2) * 9 * s});
    }
    strokePolyline(cable, path, 14 * s);
    Mask nodes(w, h), ring(w, h);
    fillCircle(nodes, {left - 6 * s, baseY}, 16 * s);
    strokeCircle(ring, {right + 10 * s, baseY}, 17 * s, 7 * s);
    fillCircle(ring, {right + 10 * s, baseY}, 6 * s);
    // The shadow covers text and cable only, blurred and shifted down 5 s.
    if (shadowed) {
        Mask all(w, h);
        all.addMask(text, tx, ty);
        all.addMask(cable);
        Mask sh = all.blurred(6 * s);
        img.paint(sh, rgb(10, 20, 40, 0.25f), 0, static_cast<int>(5 * s));
    }
    img.paint(cable, rgb(235, 79, 51));
    img.paint(nodes, pal::blue);
    img.paint(ring, pal::greenSoft);
    Mask t(w, h);
    t.addMask(text, tx, ty);
    // The text goes over the cable and nodes, with a top-to-bottom gradient; only the dot is
    // painted after it.
    img.paint(t, LinearGradient{{0, float(ty)}, {0, float(ty + text.height())}, rgb(58, 68, 90), pal::ink});
    // The i's dot: a node carrying current, with a soft glow.
    if (boxes.size() >= 2) {
        const Box& ib = boxes[1];
        // The dot centre sits 30 s above the top of the i's box.
        const V2 dotC{tx + (ib.x0 + ib.x1) / 2.f, ty + ib.y0 - 30 * s};
        Mask glow(w, h), d(w, h), hole(w, h);
        fillCircle(glow, dotC, 34 * s, 14 * s);
        fillCircle(d, dotC, 19 * s);
        fillCircle(hole, dotC - V2{6 * s, 6 * s}, 6 * s);
        img.paint(glow, withAlpha(rgb(90, 140, 255), 0.35f));
        img.paint(d, pal::blue);
        img.paint(hole, withAlpha(pal::white, 0.55f));
    }
    img.bleedEdges();
    return img;
}

} // namespace

void makeMisc(Ctx& ctx) {
    const std::string dir = "styles/bright/Misc/";
    ctx.save(boardTile(), dir + "bg2.png");
    ctx.save(vignette(), dir + "bgt.png");
    ctx.save(menuButton(), dir + "menuebutton.png");
    ctx.save(wideButton(280, 80, false), dir + "button1.png");
    ctx.save(wideButton(280, 80, true), dir + "button1Pressed.png");
    ctx.save(continueFace(), dir + "replayContinueNotification.png");
    ctx.save(menuBackground(), dir + "menueBG.png");
    ctx.save(subMenuPanel(), dir + "subMenueBG.png");
    // Rank frames 1 to 5, matching rankBadge's valid tiers.
    for (int i = 1; i <= 5; ++i) ctx.save(rankBadge(i), dir + "rankframe_" + std::to_string(i) + ".png");
    const char* trophies[] = {"trophyNone.png", "trophyBronze.png", "trophySilver.png", "trophyGold.png",
                              "trophyDiamond.png"};
    // Names are ordered so index i matches trophy kind i.
    for (int i = 0; i < 5; ++i) ctx.save(trophy(i), dir + trophies[i]);
    const char* challenges[] = {"ach_time", "ach_click", "ach_trys"};
    for (int i = 0; i < 3; ++i) {
        ctx.save(challengeIcon(i, false), dir + challenges[i] + ".png");
        ctx.save(challengeIcon(i, true), dir + challenges[i] + "_won.png");
    }
    ctx.save(detailBox(), dir + "rankDetailBox.png");
    ctx.save(hoverDetail(200, 400, 0), dir + "switchhoverdetail.png");
    ctx.save(hoverDetail(200, 200, 1), dir + "onoffhoverdetail.png");
    ctx.save(hoverDetail(200, 200, 2), dir + "togglehoverdetail.png");
    ctx.save(cursor(false), dir + "cursor_normal.png");
    ctx.save(cursor(true), dir + "cursor_delete.png");
    ctx.save(logo(ctx, 360, 150, 96, false), dir + "logosmall.png");
    // The welcome logo is rendered twice with the same arguments and saved to two folders.
    ctx.save(logo(ctx, 900, 400, 230, true), dir + "welcomelogo.png");
    ctx.save(logo(ctx, 900, 400, 230, true), "styles/global/welcomelogo.png");
}

} // namespace ag
