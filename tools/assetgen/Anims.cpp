// Animation sheets. Frames are laid out left to right, then top to bottom,
// each centred on the segment that plays it. Shapes are flat so that the
// large sheets stay small on disk.
#include "Common.h"

#include <functional>

namespace ag {

namespace {

using FrameFn = std::function<Image(int index, int count)>;

// Frame i of the cols * rows frames lands at column i % cols and row i / cols, so in the 10 x 3
// blast sheet frame 13 goes to (600, 200). The frame function gets both the index and the total
// count, and each frame's edges are bled by one pixel before it is copied in.
Image sheet(int fw, int fh, int cols, int rows, const FrameFn& fn) {
    Image s(fw * cols, fh * rows);
    const int n = cols * rows;
    for (int i = 0; i < n; ++i) {
        Image f = fn(i, n);
        f.bleedEdges(1);
        s.copyFrom(f, (i % cols) * fw, (i / cols) * fh);
    }
    return s;
}

// Cubic ease-out, fast at first and flat at the end: easeOut(0.5) = 1 - 0.125 = 0.875.
float easeOut(float t) {
    return 1 - (1 - t) * (1 - t) * (1 - t);
}
// Cubic ease-in-out, symmetric about t = 0.5, where both branches give 0.5.
float easeInOut(float t) {
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
}
// 0 before a, rising to 1 at b.
float ramp(float t, float a, float b) {
    // Linear between a and b, then clamped: ramp(0.6, 0.5, 0.85) = 0.1 / 0.35, about 0.29.
    return clamp01((t - a) / (b - a));
}

// --- bomb blast (200 x 200, 10 x 3) --------------------------------------------------

Image blastFrame(int i, int n) {
    // t runs from 0 on the first frame to 1 on the last.
    const float t = i / float(n - 1);
    Image img(200, 200);
    const V2 c{100, 100};
    Rng rng(1000 + i / 2);

    // Sparks flying out.
    Mask sparks(200, 200);
    // A fixed seed gives every spark the same angle and speed in every frame, so only its radius
    // changes from frame to frame.
    Rng sr(42);
    for (int k = 0; k < 18; ++k) {
        const float a = sr.range(0, 2 * kPi), sp = sr.range(0.6f, 1.f);
        // The outer end moves out from radius 20 by up to 95 px at full speed; the inner end
        // trails by 18 * (1 - t), so the streaks shorten as the blast ages.
        const float r1 = 20 + 95 * easeOut(t) * sp, r0 = r1 - 18 * (1 - t);
        if (t > 0.85f) break;
        strokeLine(sparks, polar(c, r0, a), polar(c, r1, a), 3.f * (1 - t) + 1);
    }
    // Spark opacity falls from 1 to 0 between t = 0.5 and 0.85.
    img.paint(sparks, rgb(255, 214, 90), 0, 0, 1 - ramp(t, 0.5f, 0.85f));

    // Fireball: overlapping puffs that swell, then cool to smoke and fade.
    const float grow = easeOut(ramp(t, 0.f, 0.55f));
    const float fade = 1 - ramp(t, 0.7f, 1.f);
    const float cool = ramp(t, 0.45f, 0.85f);
    struct Puff {
        V2 off;
        float r;
    };
    std::vector<Puff> puffs;
    // The same seed in every frame keeps the nine puffs in one layout across the whole sheet.
    Rng pr(7);
    for (int k = 0; k < 9; ++k) {
        const float a = 2 * kPi * k / 9 + pr.range(-0.3f, 0.3f);
        puffs.push_back({polar({0, 0}, pr.range(26, 48), a), pr.range(30, 44)});
    }
    const Col outerHot = rgb(232, 74, 34), outerCool = rgb(92, 86, 90);
    const Col midHot = rgb(255, 150, 30), midCool = rgb(132, 124, 126);
    const Col coreHot = rgb(255, 240, 160), coreCool = rgb(170, 164, 164);
    for (int layer = 0; layer < 3; ++layer) {
        Mask m(200, 200);
        // The outer, middle and core layers are painted in that order at shrinking scales, so the
        // hot core sits on top.
        const float scale = layer == 0 ? 1.f : layer == 1 ? 0.72f : 0.42f;
        for (const Puff& p : puffs) {
            // The wobble depends on the frame index, so each puff breathes by up to 6 %.
            const float wob = 1 + 0.06f * std::sin(i * 1.7f + p.r);
            const V2 pc = c + p.off * grow * (1 + cool * 0.12f);
            fillCircle(m, pc, p.r * grow * scale * wob);
        }
        fillCircle(m, c, 40 * grow * scale);
        const Col col = layer == 0   ? mix(outerHot, outerCool, cool)
                        : layer == 1 ? mix(midHot, midCool, cool)
                                     : mix(coreHot, coreCool, cool);
        // Only the core loses opacity as it cools, up to 60 %, letting the layers beneath show
        // through.
        img.paint(m, col, 0, 0, fade * (layer == 2 ? 1 - cool * 0.6f : 1.f));
    }
    // Opening flash.
    if (t < 0.2f) {
        Mask f(200, 200);
        // The flash grows from radius 20 to 80 by t = 0.2 while its opacity falls from full to
        // none.
        fillCircle(f, c, 20 + 300 * t);
        img.paint(f, rgb(255, 255, 235), 0, 0, 1 - t / 0.2f);
    }
    (void)rng;
    return img;
}

// --- smoke and shock wave (600 x 338, 10 x 1, shown twice as large) ---------------------

Image smokeFrame(int i, int n) {
    // t runs from 1/n to 1, so frame 0 already shows movement, and on the last frame, at t = 1,
    // the ring and the smoke have fully faded.
    const float t = (i + 1) / float(n);
    Image img(600, 338);
    const V2 c{300, 169};
    // Shock ring.
    Mask ring(600, 338);
    const float rr = 40 + 240 * easeOut(t);
    strokeCircle(ring, c, rr, 10 * (1 - t) + 2);
    img.paint(ring, rgb(255, 196, 110), 0, 0, 0.8f * (1 - t));
    // Smoke puffs drifting out.
    Rng r(99);
    Mask dark(600, 338), light(600, 338);
    for (int k = 0; k < 40; ++k) {
        const float a = r.range(0, 2 * kPi), d = r.range(0.2f, 1.f), sz = r.range(16, 36);
        // Horizontal offsets are stretched 1.6 times to suit the wide frame.
        const V2 p = c + V2{std::cos(a) * 1.6f, std::sin(a)} * (30 + 110 * d * easeOut(t));
        fillCircle(dark, p, sz * (0.7f + 0.6f * t));
        fillCircle(light, p + V2{-sz * 0.2f, -sz * 0.25f}, sz * (0.45f + 0.45f * t));
    }
    const float fade = 1 - ramp(t, 0.4f, 1.f);
    img.paint(dark, rgb(104, 98, 96), 0, 0, 0.9f * fade);
    img.paint(light, rgb(158, 152, 148), 0, 0, 0.9f * fade);
    return img;
}

// --- target finish (600 x 338, 4 x 8, shown twice as large) ------------------------------
// The target (200 units) covers the middle 100 px. The last frame stays on
// screen: a green halo and a check badge mark the target as done.

void checkBadge(Image& img, V2 at, float s) {
    if (s <= 0.01f) return;
    Mask disc(img.width(), img.height()), rim(img.width(), img.height()), tick(img.width(), img.height());
    fillCircle(rim, at, 17 * s);
    fillCircle(disc, at, 14 * s);
    strokePolyline(tick, {at + V2{-7, 0} * s, at + V2{-2, 5.5f} * s, at + V2{8, -6} * s}, 4.f * s);
    img.paint(rim, pal::white);
    img.paint(disc, rgb(34, 170, 80));
    img.paint(tick, pal::white);
}

Image finishFrame(int i, int n) {
    const float t = i / float(n - 1);
    Image img(600, 338);
    const V2 c{300, 169};
    // Burst rings.
    for (int k = 0; k < 2; ++k) {
        const float tk = ramp(t, 0.f + k * 0.12f, 0.55f + k * 0.12f);
        if (tk <= 0 || tk >= 1) continue;
        Mask m(600, 338);
        strokeCircle(m, c, 56 + 100 * easeOut(tk), 9 * (1 - tk) + 1.5f);
        img.paint(m, k == 0 ? rgb(60, 210, 110) : rgb(255, 210, 60), 0, 0, 1 - tk);
    }
    // Confetti.
    Rng r(2024);
    const Col colours[] = {rgb(255, 196, 40), rgb(60, 210, 110), rgb(30, 80, 230), rgb(255, 90, 70),
                           rgb(255, 255, 255)};
    for (int k = 0; k < 40; ++k) {
        const float a = r.range(0, 2 * kPi), sp = r.range(90, 230), spin = r.range(-8, 8);
        const int ci = static_cast<int>(r.uniform() * 5);
        const float life = ramp(t, 0.f, 0.85f);
        // Confetti is gone from t = 0.85 on, so the lasting last frame holds only the halo and the
        // badge.
        if (life >= 1) continue;
        const float d = sp * easeOut(life);
        V2 p = c + V2{std::cos(a), std::sin(a) * 0.75f} * d;
        // The fall grows with the square of life and reaches 120 px at the end.
        p.y += 120 * life * life; // falls
        const float ang = spin * life;
        Mask m(600, 338);
        const V2 u = rot(V2{5, 0}, ang), v = rot(V2{0, 2.5f}, ang);
        fillPolygon(m, {p - u - v, p + u - v, p + u + v, p - u + v});
        img.paint(m, colours[ci], 0, 0, 1 - ramp(life, 0.6f, 1.f));
    }
    // Halo fading in and staying.
    Mask halo(600, 338);
    strokeCircle(halo, c, 62, 5);
    // The halo reaches full strength at t = 0.5 and keeps it for the rest of the sheet: a blurred
    // glow under a sharp ring.
    const float h = ramp(t, 0.2f, 0.5f);
    img.paint(halo.blurred(4), rgb(60, 210, 110), 0, 0, 0.6f * h);
    img.paint(halo, rgb(60, 210, 110), 0, 0, 0.9f * h);
    // Check badge popping in with a little overshoot.
    const float b = ramp(t, 0.3f, 0.55f);
    // The scale overshoots: at b = 0.5 it is 0.875 * 1.25, about 1.09, and from b = 1 on it is
    // exactly 1.
    const float pop = b < 1 ? easeOut(b) * (1 + 0.25f * std::sin(b * kPi)) : 1.f;
    checkBadge(img, c + V2{44, -44}, pop);
    return img;
}

// --- target level start (960 x 540, 4 x 8) ------------------------------------------------
// A reticle closes in on the target, pulses once and fades: the last frame
// is empty, so nothing stays on the board.

Image startFrame(int i, int n) {
    const float t = i / float(n - 1);
    Image img(960, 540);
    const V2 c{480, 270};
    if (i == n - 1) return img;
    // The reticle closes over the first 55 %, fades in over the first 20 % and fades out between
    // 70 % and 97 %.
    const float close = easeInOut(ramp(t, 0.f, 0.55f));
    const float fadeIn = ramp(t, 0.f, 0.2f);
    const float fadeOut = 1 - ramp(t, 0.7f, 0.97f);
    const float alpha = fadeIn * fadeOut;
    const Col gold = rgb(255, 186, 30);
    // Closing ring.
    Mask ring(960, 540);
    // The ring radius shrinks from 255 to 122 while its stroke thickens from 6 to 9.
    const float r = lerp(255, 122, close);
    strokeCircle(ring, c, r, lerp(6, 9, close));
    img.paint(ring, gold, 0, 0, alpha * 0.85f);
    // Four corner brackets.
    Mask br(960, 540);
    const float e = lerp(225, 112, close);
    const float arm = lerp(50, 34, close);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) {
            const V2 k = c + V2{sx * e, sy * e};
            // Each bracket's two arms run from its corner back toward the centre, one along x and
            // one along y.
            strokePolyline(br, {k - V2{sx * arm, 0}, k, k - V2{0, sy * arm}}, 9);
        }
    img.paint(br, pal::ink, 0, 0, alpha);
    // Pulse once the reticle has locked on.
    const float p = ramp(t, 0.55f, 0.85f);
    // The pulse starts at the locked radius of 122 and is drawn only while it runs.
    if (p > 0 && p < 1) {
        Mask pulse(960, 540);
        strokeCircle(pulse, c, 122 + 120 * easeOut(p), 6 * (1 - p) + 1);
        img.paint(pulse, gold, 0, 0, (1 - p) * 0.9f);
    }
    return img;
}

// --- levers (200 x 200, 5 x 3) --------------------------------------------------------
// Frame 0 points to the upper lane, the last frame to the lower one.

Image leverFrame(int i, int n, bool mirrored, bool automatic) {
    const float t = easeInOut(i / float(n - 1));
    Image img(200, 200);
    const float sx = mirrored ? -1.f : 1.f;
    // The pivot sits 60 px left of centre, or right of it when mirrored; sx also flips the
    // direction of the blade.
    const V2 pivot{100 - 60 * sx, 100};
    const float a = deg(lerp(-38, 38, t));
    const V2 dir{std::cos(a) * sx, std::sin(a)};
    const V2 tip = pivot + dir * 135.f;
    Mask shadow(200, 200), blade(200, 200), grip(200, 200), hub(200, 200), hubIn(200, 200);
    strokeLine(shadow, pivot + V2{0, 4}, tip + V2{0, 4}, 16);
    strokeLine(blade, pivot, tip, 13);
    fillCircle(blade, tip, 9);
    strokeLine(grip, pivot + dir * 70.f, pivot + dir * 112.f, 19);
    fillCircle(hub, pivot, 17);
    fillCircle(hubIn, pivot, 7);
    img.paint(shadow.blurred(3), rgb(20, 30, 50, 0.3f));
    img.paint(blade, automatic ? rgb(86, 100, 128) : pal::ink);
    // The automatic lever is drawn grey and has no grip or shine.
    if (!automatic) {
        img.paint(grip, pal::accent);
        Mask shine(200, 200);
        const V2 side{-dir.y * sx, dir.x * sx};
        strokeLine(shine, pivot + dir * 76.f - side * 4.f, pivot + dir * 106.f - side * 4.f, 4);
        img.paint(shine, rgb(255, 226, 150));
    }
    img.paint(hub, automatic ? rgb(86, 100, 128) : pal::ink);
    img.paint(hubIn, automatic ? rgb(170, 184, 210) : pal::accent);
    return img;
}

// --- click ripple (128 x 128, 4 x 2) ------------------------------------------------------

Image clickFrame(int i, int n) {
    // t runs from 1/n to 1, so the last frame shows nothing: the ring's opacity and the dot's
    // radius both reach 0.
    const float t = (i + 1) / float(n);
    Image img(128, 128);
    Mask m(128, 128);
    strokeCircle(m, {64, 64}, 10 + 48 * easeOut(t), 8 * (1 - t) + 1.5f);
    // Opacity 1 - t squared keeps the ring stronger for longer than the dot, whose opacity falls
    // linearly.
    img.paint(m, pal::accent, 0, 0, 1 - t * t);
    Mask d(128, 128);
    fillCircle(d, {64, 64}, 9 * (1 - t));
    img.paint(d, pal::accentDark, 0, 0, 1 - t);
    return img;
}

} // namespace

// Each sheet is the frame width times the columns by the frame height times the rows, for example
// 3840 x 4320 for the level start. The three lever sheets share one frame function, which lambdas
// bind to the plain, mirrored and automatic forms.
void makeAnims(Ctx& ctx) {
    const std::string dir = "styles/bright/Anim/";
    ctx.save(sheet(200, 200, 10, 3, blastFrame), dir + "bombexplosionsheet.png");
    ctx.save(sheet(600, 338, 10, 1, smokeFrame), dir + "explosionsmokeanim.png");
    ctx.save(sheet(600, 338, 4, 8, finishFrame), dir + "targetfinishanim.png");
    ctx.save(sheet(960, 540, 4, 8, startFrame), dir + "targetlevelstartanim.png");
    ctx.save(sheet(200, 200, 5, 3, [](int i, int n) { return leverFrame(i, n, false, false); }),
             dir + "outputswitchanim.png");
    ctx.save(sheet(200, 200, 5, 3, [](int i, int n) { return leverFrame(i, n, true, false); }),
             dir + "inputswitchanim.png");
    ctx.save(sheet(200, 200, 5, 3, [](int i, int n) { return leverFrame(i, n, false, true); }),
             dir + "flipswitchanim.png");
    ctx.save(sheet(128, 128, 4, 2, clickFrame), dir + "clickspritesheet.png");
}

} // namespace ag
