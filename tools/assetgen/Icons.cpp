// Gate icons and small board markers. Icons are 128 x 128, dark strokes on
// transparency, drawn centred on the gate and shrunk to 70 px in the
// palette, where only their silhouette is shown: the shapes must read from
// their outline alone, colour is a bonus on the board.
#include "Common.h"

namespace ag {

namespace {

// Side of every gate icon in pixels; all coordinates below lie in this square, with C at its
// centre and y growing downward (the heart below negates its curve's y for that reason).
constexpr int N = 128;
constexpr float SW = 10.f; // main stroke width
const V2 C{64, 64};

// Pairs a blank N x N image with masks of the same size; each ink call paints one mask in one
// colour over what is already there, so the order of ink calls is the layering order, bottom
// first.
struct Icon {
    Image img{N, N};
    Mask m() const { return Mask(img.width(), img.height()); }
    void ink(const Mask& mask, Col c = pal::ink) { img.paint(mask, c); }
};

// Quadratic Bezier point: t = 0 gives a, t = 1 gives c, and t = 0.5 gives (a + 2b + c) / 4.
V2 bez2(V2 a, V2 b, V2 c, float t) {
    const float u = 1 - t;
    return a * (u * u) + b * (2 * u * t) + c * (t * t);
}
V2 bez3(V2 a, V2 b, V2 c, V2 d, float t) {
    const float u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}
// Each append helper pushes n + 1 samples including both ends, so chaining two curves repeats the
// shared joint point once.
void appendQuad(std::vector<V2>& v, V2 a, V2 b, V2 c, int n = 24) {
    for (int i = 0; i <= n; ++i) v.push_back(bez2(a, b, c, float(i) / n));
}
void appendCubic(std::vector<V2>& v, V2 a, V2 b, V2 c, V2 d, int n = 32) {
    for (int i = 0; i <= n; ++i) v.push_back(bez3(a, b, c, d, float(i) / n));
}
// Samples angles from a0 to a1 in radians through polar, so the arc runs in whichever direction a1
// - a0 gives.
void appendArc(std::vector<V2>& v, V2 c, float r, float a0, float a1, int n = 32) {
    for (int i = 0; i <= n; ++i) v.push_back(polar(c, r, lerp(a0, a1, float(i) / n)));
}

// Filled triangle with its point at tip and its base size behind it along dir; the base is 1.24 *
// size wide, e.g. about 27 px for size 22. dir is used unscaled, so only a unit vector keeps these
// lengths.
void arrowHead(Mask& m, V2 tip, V2 dir, float size) {
    const V2 side{-dir.y, dir.x};
    fillPolygon(m, {tip, tip - dir * size + side * (size * 0.62f), tip - dir * size - side * (size * 0.62f)});
}

// --- logic gate symbols -----------------------------------------------------------

// Outline of the OR family: concave back, pointed front.
std::vector<V2> orShape(float backX, float tipX = 110.f) {
    std::vector<V2> v;
    // Back corners at y 30 and 98 and the tip at mid-height; the two cubics meet at the tip and
    // the quadratic closes the back, bowing forward to backX + 10 at y 64.
    const V2 a{backX, 30}, b{backX, 98}, tip{tipX, 64};
    appendCubic(v, a, {backX + 40, 30}, {tipX - 14, 40}, tip);
    appendCubic(v, tip, {tipX - 14, 88}, {backX + 40, 98}, b);
    appendQuad(v, b, {backX + 20, 64}, a);
    return v;
}

// Two input leads from x 6 at y 46 and 82 ending at inX, and optionally an output lead at y 64
// from outX0 to outX1.
void leads(Mask& m, float inX, float outX0, float outX1, bool output = true) {
    strokeLine(m, {6, 46}, {inX, 46}, SW);
    strokeLine(m, {6, 82}, {inX, 82}, SW);
    if (output) strokeLine(m, {outX0, 64}, {outX1, 64}, SW);
}

Image andIcon() {
    Icon ic;
    Mask m = ic.m();
    // Flat back at x 30 and a straight top edge to x 62, then a half circle of radius 34 about
    // (62, 64) from top to bottom, reaching x 96 at mid-height, which is where the output lead
    // starts.
    std::vector<V2> v{{30, 30}, {62, 30}};
    appendArc(v, {62, 64}, 34, -kPi / 2, kPi / 2);
    v.push_back({30, 98});
    strokePolyline(m, v, SW, true);
    leads(m, 30, 96, 122);
    ic.ink(m);
    return ic.img;
}

Image orIcon(bool exclusive, bool negated) {
    Icon ic;
    Mask m = ic.m();
    // XOR moves the body right to make room for its extra back arc; NOR moves it left and shortens
    // the tip to 96 so the bubble and output lead still fit inside 128.
    const float back = exclusive ? 36.f : negated ? 22.f : 28.f;
    const float tip = negated ? 96.f : 110.f;
    strokePolyline(m, orShape(back, tip), SW, true);
    if (exclusive) {
        std::vector<V2> v;
        // Extra back arc of XOR, at x 20 at its ends and 30 at its middle, left open.
        appendQuad(v, {20, 30}, {40, 64}, {20, 98});
        strokePolyline(m, v, SW * 0.8f);
    }
    // Leads stop at back + 10, the forward bow of the concave back; for XOR they stop at 24, on
    // the extra arc instead of the body.
    const float inX = exclusive ? 24.f : back + 10.f;
    if (negated) {
        // Bubble centred 11 px past the tip with radius 8, so its stroke reaches about tip + 20,
        // where the output lead begins (116 to 124 for NOR).
        strokeCircle(m, {tip + 11, 64}, 8, SW * 0.8f);
        leads(m, inX, tip + 20, 124);
    } else {
        leads(m, inX, tip, 122);
    }
    ic.ink(m);
    return ic.img;
}

Image equalIcon() {
    Icon ic;
    Mask m = ic.m();
    // Square body of half size 40 with an equals sign inside; the leads stop at the body's left
    // and right edges (x 24 and 104).
    strokeRoundRect(m, C, {40, 40}, 14, SW);
    fillRoundRect(m, {64, 50}, {22, 5.5f}, 3);
    fillRoundRect(m, {64, 78}, {22, 5.5f}, 3);
    strokeLine(m, {4, 46}, {24, 46}, SW);
    strokeLine(m, {4, 82}, {24, 82}, SW);
    strokeLine(m, {104, 64}, {124, 64}, SW);
    ic.ink(m);
    return ic.img;
}

Image notIcon() {
    Icon ic;
    Mask m = ic.m();
    // Triangle point at x 92; the bubble at 102 with radius 9 bridges the gap up to the output
    // lead at 111.
    strokePolyline(m, {{30, 28}, {92, 64}, {30, 100}}, SW, true);
    strokeCircle(m, {102, 64}, 9, SW * 0.8f);
    strokeLine(m, {4, 64}, {30, 64}, SW);
    strokeLine(m, {111, 64}, {124, 64}, SW);
    ic.ink(m);
    return ic.img;
}

Image ifElseIcon() {
    Icon ic;
    // Three masks so the upper branch is inked green, the lower red and the stem in ink; base is
    // inked last so its junction dot covers where both curves start.
    Mask base = ic.m(), g = ic.m(), r = ic.m();
    strokeLine(base, {6, 64}, {50, 64}, SW);
    fillCircle(base, {50, 64}, 11);
    std::vector<V2> up, down;
    appendCubic(up, {50, 64}, {74, 64}, {76, 30}, {104, 30});
    appendCubic(down, {50, 64}, {74, 64}, {76, 98}, {104, 98});
    strokePolyline(g, up, SW);
    strokePolyline(r, down, SW);
    // The curves end at x 104 and the size-22 heads have their base at x 102, so each head
    // overlaps its curve by a couple of pixels.
    arrowHead(g, {124, 30}, {1, 0}, 22);
    arrowHead(r, {124, 98}, {1, 0}, 22);
    ic.ink(g, rgb(30, 168, 76));
    ic.ink(r, rgb(222, 50, 42));
    ic.ink(base);
    return ic.img;
}

Image distributorIcon() {
    Icon ic;
    Mask m = ic.m();
    strokeLine(m, {6, 64}, {44, 64}, SW);
    fillCircle(m, {44, 64}, 10);
    // Three output lanes (top, middle, bottom), all fanning out from the junction at x 44.
    for (float y : {22.f, 64.f, 106.f}) {
        std::vector<V2> v;
        appendCubic(v, {44, 64}, {66, 64}, {70, y}, {100, y});
        strokePolyline(m, v, SW);
        arrowHead(m, {124, y}, {1, 0}, 22);
    }
    ic.ink(m);
    return ic.img;
}

Image splitIcon() {
    Icon ic;
    Mask m = ic.m();
    strokeLine(m, {6, 64}, {64, 64}, SW);
    strokeLine(m, {64, 64}, {104, 64}, SW);
    strokeLine(m, {64, 64}, {64, 24}, SW);
    strokeLine(m, {64, 64}, {64, 104}, SW);
    arrowHead(m, {124, 64}, {1, 0}, 22);
    arrowHead(m, {64, 4}, {0, -1}, 22);
    arrowHead(m, {64, 124}, {0, 1}, 22);
    fillCircle(m, C, 12);
    ic.ink(m);
    return ic.img;
}

Image memoryIcon() {
    // Infinity: once on, on for good.
    Icon ic;
    Mask m = ic.m();
    std::vector<V2> v;
    // Lemniscate of Bernoulli with half-width 50: x spans 14 to 114 and the loops cross at the
    // centre; the 97 samples start and end on the same point at t = 0 (x 114).
    for (int i = 0; i <= 96; ++i) {
        const float t = 2 * kPi * i / 96;
        const float s = std::sin(t), c = std::cos(t);
        const float d = 1 + s * s;
        v.push_back({64 + 50 * c / d, 64 + 50 * s * c / d});
    }
    strokePolyline(m, v, SW * 1.1f, true);
    ic.ink(m);
    Mask dot = ic.m();
    // Blue dot on the right loop at x 92, between the crossing and the loop's end.
    fillCircle(dot, {64 + 28, 64}, 7);
    ic.ink(dot, pal::blue);
    return ic.img;
}

Image flipFlopIcon() {
    // Half-lit disc with a turning arrow.
    Icon ic;
    Mask m = ic.m();
    strokeCircle(m, C, 30, SW * 0.9f);
    std::vector<V2> half;
    // Half circle from top through right to bottom; filling it lights the right half of the disc.
    appendArc(half, C, 30, -kPi / 2, kPi / 2, 40);
    fillPolygon(m, half);
    // Two arcs of radius 50, above and below the disc, each with a head placed 12 degrees past its
    // end angle.
    strokeArc(m, C, 50, deg(200), deg(320), SW * 0.8f);
    arrowHead(m, polar(C, 50, deg(332)), rot(V2{0, 1}, deg(332)) * 1.f, 18);
    strokeArc(m, C, 50, deg(20), deg(140), SW * 0.8f);
    arrowHead(m, polar(C, 50, deg(152)), rot(V2{0, 1}, deg(152)) * 1.f, 18);
    ic.ink(m);
    return ic.img;
}

Image timerIcon() {
    // A pulse train.
    Icon ic;
    Mask m = ic.m();
    // Two high pulses from y 90 up to y 38, with lead lines at both ends.
    strokePolyline(m,
                   {{6, 90},
                    {26, 90},
                    {26, 38},
                    {54, 38},
                    {54, 90},
                    {80, 90},
                    {80, 38},
                    {106, 38},
                    {106, 90},
                    {122, 90}},
                   SW);
    ic.ink(m);
    return ic.img;
}

// --- hazards, goals and sources ------------------------------------------------------

void sparkStar(Icon& ic, V2 at, float r) {
    // Eight-point star with inner radius 0.42 r in orange, then a pale core of 0.3 r on top.
    Mask s = ic.m();
    fillPolygon(s, star(at, r, r * 0.42f, 8, 0.2f));
    ic.ink(s, rgb(255, 170, 20));
    Mask core = ic.m();
    fillCircle(core, at, r * 0.3f);
    ic.ink(core, rgb(255, 244, 170));
}

Image bombIcon(bool timed) {
    Icon ic;
    // Body centred low and left at (58, 74) with radius 40 so the cap and fuse fit into the upper
    // right.
    const V2 body{58, 74};
    Mask m = ic.m();
    fillCircle(m, body, 40);
    fillRoundRect(m, {84, 40}, {12, 9}, 3);
    std::vector<V2> fuse;
    appendCubic(fuse, {88, 34}, {96, 18}, {108, 24}, {112, 14});
    strokePolyline(m, fuse, 6);
    // For the timed bomb the distance function is negative between radii 25 and 30 around the body
    // centre, so that ring is cut out of the body; the white face of radius 25 then sits inside a
    // clear gap. boxAround(body, 31) bounds the work to the ring's area.
    if (timed) fillCut(m, boxAround(body, 31), [&](V2 p) { return std::fabs(len(p - body) - 27.5f) - 2.5f; });
    ic.ink(m);
    if (timed) {
        Mask face = ic.m();
        fillCircle(face, body, 25);
        ic.ink(face, pal::white);
        Mask hands = ic.m();
        // Minute hand straight up 17 px, hour hand toward the lower right; of the twelve ticks at
        // radius 20, those with i % 3 == 0 (the quarter positions) are drawn larger.
        strokeLine(hands, body, body + V2{0, -17}, 5);
        strokeLine(hands, body, body + V2{12, 5}, 5);
        fillCircle(hands, body, 4.5f);
        for (int i = 0; i < 12; ++i)
            fillCircle(hands, polar(body, 20, 2 * kPi * i / 12), i % 3 == 0 ? 2.6f : 1.6f);
        ic.ink(hands, rgb(210, 40, 34));
    } else {
        Mask shine = ic.m();
        strokeArc(shine, body, 28, deg(195), deg(250), 7);
        ic.ink(shine, rgb(140, 150, 170));
    }
    // The spark sits on the fuse's end at (112, 14), drawn after everything else so it is on top
    // in both variants.
    sparkStar(ic, {113, 14}, 13);
    return ic.img;
}

Image targetIcon() {
    Icon ic;
    Mask m = ic.m();
    strokeCircle(m, C, 50, SW);
    strokeCircle(m, C, 29, SW);
    fillCircle(m, C, 10);
    ic.ink(m);
    return ic.img;
}

Image powerIcon() {
    // A battery, terminal to the right (the battery's output).
    Icon ic;
    Mask m = ic.m();
    // Body spans x 16 to 100; the terminal at 108 with half width 6 spans 102 to 114, leaving a
    // small gap.
    strokeRoundRect(m, {58, 64}, {42, 28}, 9, SW);
    fillRoundRect(m, {108, 64}, {6, 13}, 3);
    ic.ink(m);
    Mask bolt = ic.m();
    fillPolygon(bolt, {{64, 40}, {44, 68}, {58, 68}, {52, 88}, {74, 58}, {60, 58}});
    ic.ink(bolt, pal::blue);
    return ic.img;
}

// --- radios ------------------------------------------------------------------------------

void mast(Mask& m, V2 top) {
    // Legs from the base at y 118 up to the top, a cross bar at y 92 and a knob on top.
    strokePolyline(m, {{top.x - 22, 118}, top, {top.x + 22, 118}}, SW * 0.8f);
    strokeLine(m, {top.x - 13, 92}, {top.x + 13, 92}, SW * 0.6f);
    fillCircle(m, top, 8);
}

void patternDots(Mask& m) {
    // Three small squares down the left edge at x 10; both radios get them when dynamic is set.
    for (float y : {40.f, 64.f, 88.f}) fillRoundRect(m, {10, y}, {7, 7}, 2.5f);
}

Image transmitterIcon(bool dynamic) {
    Icon ic;
    Mask m = ic.m();
    const V2 top{64, 50};
    mast(m, top);
    // side -1 draws on the left (angle pi), +1 on the right (angle 0); two arcs per side at radii
    // 20 and 36, each 80 degrees wide.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 2; ++i) {
            const float r = 20 + 16 * i;
            const float mid = side < 0 ? kPi : 0.f;
            strokeArc(m, top, r, mid - deg(40), mid + deg(40), SW * 0.7f);
        }
    if (dynamic) patternDots(m);
    ic.ink(m);
    return ic.img;
}

Image receiverIcon(bool dynamic) {
    // A dish turned up to the sky, waves coming in.
    Icon ic;
    Mask m = ic.m();
    std::vector<V2> dish;
    // The arc from 20 to 160 degrees lies below its centre, so the closed polyline is a bowl
    // opening upward; its lowest point is at y 96.
    appendArc(dish, {64, 56}, 40, deg(20), deg(160), 40);
    strokePolyline(m, dish, SW, true);
    strokeLine(m, {64, 92}, {64, 112}, SW);
    strokeLine(m, {44, 116}, {84, 116}, SW);
    strokeLine(m, {64, 90}, {64, 62}, SW * 0.6f);
    fillCircle(m, {64, 58}, 6);
    // Waves above the feed point from 235 to 305 degrees, centred straight up, at radii 18 and 32.
    for (int i = 0; i < 2; ++i) strokeArc(m, {64, 58}, 18 + 14 * i, deg(235), deg(305), SW * 0.7f);
    if (dynamic) patternDots(m);
    ic.ink(m);
    return ic.img;
}

Image disruptorIcon() {
    Icon ic;
    Mask m = ic.m();
    const V2 top{64, 56};
    strokePolyline(m, {{top.x - 18, 106}, top, {top.x + 18, 106}}, SW * 0.8f);
    fillCircle(m, top, 7);
    // One arc per side at radius 20, the same spread as the transmitter's inner arcs.
    for (int side = -1; side <= 1; side += 2) {
        const float mid = side < 0 ? kPi : 0.f;
        strokeArc(m, top, 20, mid - deg(40), mid + deg(40), SW * 0.7f);
    }
    ic.ink(m);
    Mask no = ic.m();
    strokeCircle(no, C, 54, SW);
    // The slash runs along a diameter from 225 to 45 degrees, across the ring from lower left to
    // upper right.
    strokeLine(no, polar(C, 54, deg(225)), polar(C, 54, deg(45)), SW);
    ic.ink(no, rgb(222, 50, 42));
    return ic.img;
}

// --- switches ----------------------------------------------------------------------------

Image lockIcon() {
    // On the board the lock's lights sit at x = -30 and its step markers at
    // x = +70 below the icon, so the padlock keeps to the free band between.
    Icon ic;
    Mask m = ic.m();
    // Padlock centred at x 88: the body spans x 64 to 112 and the shackle is a half circle of
    // radius 14 over y 52.
    const float cx = 88;
    strokeArc(m, {cx, 52}, 14, kPi, 2 * kPi, 8);
    strokeLine(m, {cx - 14, 52}, {cx - 14, 60}, 8);
    strokeLine(m, {cx + 14, 52}, {cx + 14, 60}, 8);
    fillRoundRect(m, {cx, 76}, {24, 19}, 6);
    // The keyhole is cut out of the body: a round hole at y 72 and a tapering slot down to y 86.
    cutCircle(m, {cx, 72}, 5);
    cutPolygon(m, {{cx - 3, 73}, {cx + 3, 73}, {cx + 5, 86}, {cx - 5, 86}});
    ic.ink(m);
    return ic.img;
}

Image bladeIcon(Col colour) {
    // The blade of the on/off switch; the game turns it along or across the
    // current path.
    Icon ic;
    Mask m = ic.m();
    // The blade is inked first in the given colour, then the pivots in ink and white holes on top,
    // so only the blade differs between on and off.
    strokeLine(m, {16, 64}, {112, 64}, 16);
    ic.ink(m, colour);
    Mask piv = ic.m();
    fillCircle(piv, {16, 64}, 13);
    fillCircle(piv, {112, 64}, 13);
    ic.ink(piv, pal::ink);
    Mask hole = ic.m();
    fillCircle(hole, {16, 64}, 5);
    fillCircle(hole, {112, 64}, 5);
    ic.ink(hole, pal::white);
    return ic.img;
}

Image toggleIcon(bool pressed) {
    Icon ic;
    Mask ring = ic.m();
    strokeCircle(ring, C, 50, SW * 0.8f);
    ic.ink(ring);
    Mask cap = ic.m();
    // The raised cap is larger (radius 38) than the pressed one (30).
    const float r = pressed ? 30.f : 38.f;
    fillCircle(cap, C, r);
    if (!pressed) {
        // Raised: a shadow crescent below the cap.
        Mask sh = ic.m();
        // Shadow disc shifted 6 px down under the cap; only its lower crescent stays visible once
        // the cap is inked over it.
        fillCircle(sh, C + V2{0, 6}, r);
        ic.ink(sh, pal::ink);
        ic.ink(cap, rgb(252, 206, 120));
        Mask rim = ic.m();
        strokeCircle(rim, C, r, 4);
        ic.ink(rim, pal::ink);
        Mask shine = ic.m();
        strokeArc(shine, C, r - 10, deg(200), deg(260), 6);
        ic.ink(shine, pal::white);
    } else {
        ic.ink(cap, rgb(46, 190, 90));
        Mask rim = ic.m();
        strokeCircle(rim, C, r, 4);
        ic.ink(rim, pal::ink);
    }
    return ic.img;
}

// A lever from a pivot to one of two contacts, as the switch sheets show.
Image leverIcon(bool mirrored, bool flip) {
    Icon ic;
    Mask m = ic.m();
    // X mirrors across the icon width, so with mirrored set the pivot sits at x 96 and the
    // contacts face left.
    auto X = [&](float x) { return mirrored ? N - x : x; };
    const V2 pivot{X(32), 64};
    strokeLine(m, {X(4), 64}, pivot, SW);
    fillCircle(m, pivot, 11);
    const V2 up{X(96), 30}, down{X(96), 98};
    strokeLine(m, up, {X(124), 30}, SW);
    strokeLine(m, down, {X(124), 98}, SW);
    fillCircle(m, up, 8);
    fillCircle(m, down, 8);
    // The lever runs 92 percent of the way to the upper contact, stopping short of its dot; every
    // variant shows it on the upper contact.
    strokeLine(m, pivot, pivot + (up - pivot) * 0.92f, SW * 1.2f);
    if (flip) {
        // It changes lanes by itself: a double arrow between the contacts.
        strokeLine(m, {X(106), 52}, {X(106), 76}, 5);
        arrowHead(m, {X(106), 42}, {0, -1}, 12);
        arrowHead(m, {X(106), 86}, {0, 1}, 12);
    }
    ic.ink(m);
    return ic.img;
}

// --- breakers -------------------------------------------------------------------------

Image breakerIcon(bool broken) {
    Icon ic;
    Mask m = ic.m();
    // The body is a rounded rectangle 80 x 40 around the centre; the leads reach its sides at x 24
    // and 104.
    strokeRoundRect(m, C, {40, 20}, 18, SW * 0.8f);
    strokeLine(m, {4, 64}, {24, 64}, SW);
    strokeLine(m, {104, 64}, {124, 64}, SW);
    if (!broken) {
        strokeLine(m, {24, 64}, {104, 64}, 6);
        ic.ink(m);
    } else {
        // Broken: the inner conductor stops at 50 and 78 with bent stubs, and a spark covers the
        // gap.
        strokeLine(m, {24, 64}, {50, 64}, 6);
        strokePolyline(m, {{50, 64}, {56, 54}}, 6);
        strokeLine(m, {78, 64}, {104, 64}, 6);
        strokePolyline(m, {{78, 64}, {72, 74}}, 6);
        ic.ink(m);
        sparkStar(ic, {64, 64}, 12);
    }
    // Trigger lead on top.
    Mask t = ic.m();
    strokeLine(t, {64, 4}, {64, 44}, SW * 0.7f);
    // The trigger lead is drawn softer when the breaker is broken.
    ic.ink(t, broken ? pal::inkSoft : pal::ink);
    return ic.img;
}

// --- levels and decor -------------------------------------------------------------------

Image textIcon(const Ctx& ctx) {
    Icon ic;
    // renderText can return an empty mask (width 0); then only the underline is drawn.
    Mask t = renderText(ctx.fonts.levelText, "Aa", 84, 2);
    if (t.width() > 0) {
        t = t.dilated(1.6f); // as heavy as the other icons' strokes
        Mask m = ic.m();
        // Centres the text and lifts it 8 px to clear the underline at y 110.
        m.addMask(t, (N - t.width()) / 2, (N - t.height()) / 2 - 8);
        ic.ink(m);
    }
    Mask line = ic.m();
    strokeLine(line, {20, 110}, {108, 110}, 6);
    ic.ink(line, pal::inkSoft);
    return ic.img;
}

Image heartIcon() {
    Icon ic;
    Mask m = ic.m();
    std::vector<V2> v;
    // Heart curve with x from -16 to 16, scaled by 3.3 to about 11 to 117 px; y is negated because
    // image y grows downward.
    for (int i = 0; i <= 120; ++i) {
        const float t = 2 * kPi * i / 120;
        const float x = 16 * std::pow(std::sin(t), 3.f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        v.push_back({64 + x * 3.3f, 60 - y * 3.3f});
    }
    fillPolygon(m, v);
    ic.ink(m, rgb(226, 52, 60));
    Mask shine = ic.m();
    strokeArc(shine, {44, 46}, 12, deg(190), deg(260), 6);
    ic.ink(shine, rgb(255, 170, 170));
    return ic.img;
}

Image subLevelIcon(bool inward) {
    Icon ic;
    Mask m = ic.m();
    strokeRoundRect(m, C, {50, 50}, 12, SW * 0.8f);
    if (inward) {
        strokeRoundRect(m, C, {22, 22}, 6, SW * 0.7f);
        // Corner arrows pointing into the inner box.
        for (int i = 0; i < 4; ++i) {
            const float a = deg(45 + 90 * i);
            const V2 d{std::cos(a), std::sin(a)};
            strokeLine(m, C + d * 58, C + d * 40, 6);
            arrowHead(m, C + d * 33, d * -1.f, 14);
        }
    } else {
        // The inner side of a box: three leads coming in from the parent.
        for (float y : {40.f, 64.f, 88.f}) {
            // Leads from x 14; the heads' tips are at x 92, so their bases at 74 start just past
            // the line ends at 70.
            strokeLine(m, {14, y}, {70, y}, 7);
            arrowHead(m, {92, y}, {1, 0}, 18);
        }
    }
    ic.ink(m);
    return ic.img;
}

Image ioNode(Col fill) {
    // Drawn at a fifth of its size: 100 px becomes a 20 px dot.
    Image img(100, 100);
    // Ring radius 46 and core 36: 10 px of ink around the fill, 2 px once shrunk.
    Mask ring(100, 100), core(100, 100);
    fillCircle(ring, {50, 50}, 46);
    fillCircle(core, {50, 50}, 36);
    img.paint(ring, pal::ink);
    img.paint(core, fill);
    img.bleedEdges();
    return img;
}

Image lockLight(int state) {
    // 0 off, 1 on, 2 blink.
    Image img(64, 64);
    Mask disc(64, 64);
    fillCircle(disc, {32, 32}, 31);
    // Any state other than 1 or 2 takes the off colours.
    const Col inner = state == 1 ? rgb(255, 250, 210) : state == 2 ? rgb(255, 200, 90) : rgb(84, 92, 110);
    const Col outer = state == 1 ? rgb(255, 196, 40) : state == 2 ? rgb(214, 130, 30) : rgb(50, 56, 70);
    // The gradient centre sits up and left of the disc centre for a lit look; the shine arc is
    // fainter when off.
    img.paint(disc, RadialGradient{{28, 26}, 34, inner, outer});
    Mask shine(64, 64);
    strokeArc(shine, {32, 32}, 20, deg(200), deg(250), 5);
    img.paint(shine, withAlpha(pal::white, state == 0 ? 0.25f : 0.8f));
    img.bleedEdges();
    return img;
}

Image stepMarker(bool focus) {
    // White so that the lock's tint shows the step's state.
    Image img(32, 32);
    Mask m(32, 32);
    // Focus: an opaque rounded square 28 px wide; otherwise a smaller 18 px disc at 80 percent
    // alpha.
    if (focus) {
        fillRoundRect(m, {16, 16}, {14, 14}, 5);
        img.paint(m, pal::white);
    } else {
        fillCircle(m, {16, 16}, 9);
        img.paint(m, withAlpha(pal::white, 0.8f));
    }
    img.bleedEdges();
    return img;
}

Image flowArrow() {
    Image img(120, 48);
    Mask m(120, 48);
    strokeLine(m, {8, 24}, {84, 24}, 12);
    fillPolygon(m, {{116, 24}, {80, 4}, {80, 44}});
    // Painting the dilated copy in white first and the arrow on top leaves a 2.5 px white outline
    // around the accent arrow.
    Mask edge = m.dilated(2.5f);
    img.paint(edge, pal::white);
    img.paint(m, pal::accentDark);
    img.bleedEdges();
    return img;
}

} // namespace

void makeIcons(Ctx& ctx) {
    const std::string dir = "styles/bright/Icons/";
    // bleedEdges runs again on every saved image, including those whose builders already called
    // it.
    auto save = [&](Image img, const std::string& name) {
        img.bleedEdges();
        ctx.save(img, dir + name);
    };
    save(andIcon(), "and.png");
    save(orIcon(false, false), "or.png");
    save(orIcon(true, false), "xor.png");
    save(orIcon(false, true), "nor.png");
    save(equalIcon(), "equal.png");
    save(notIcon(), "not.png");
    save(ifElseIcon(), "ifelse.png");
    save(distributorIcon(), "distributor.png");
    save(splitIcon(), "split.png");
    save(memoryIcon(), "memory.png");
    save(flipFlopIcon(), "flipflop.png");
    save(timerIcon(), "timer.png");
    save(bombIcon(false), "bomb.png");
    save(bombIcon(true), "timebomb.png");
    save(targetIcon(), "target.png");
    save(powerIcon(), "power.png");
    save(transmitterIcon(false), "transmitterfixed.png");
    save(transmitterIcon(true), "tranmitterdymanic.png");
    save(receiverIcon(false), "receiverfixed.png");
    save(receiverIcon(true), "receiverdynamic.png");
    save(disruptorIcon(), "disruptor.png");
    save(lockIcon(), "lock.png");
    // on and off differ only in the blade colour.
    save(bladeIcon(pal::ink), "on.png");
    save(bladeIcon(rgb(150, 158, 174)), "off.png");
    save(toggleIcon(false), "toggleoff.png");
    save(toggleIcon(true), "toggleon.png");
    // Three lever variants: plain, mirrored, and the one with the lane-changing arrow.
    save(leverIcon(false, false), "outputswitch.png");
    save(leverIcon(true, false), "inputswitch.png");
    save(leverIcon(false, true), "flipswitch.png");
    save(breakerIcon(false), "breakicon.png");
    save(breakerIcon(true), "breakiconbroken.png");
    save(textIcon(ctx), "texticon.png");
    save(heartIcon(), "liveicon.png");
    save(subLevelIcon(true), "subleveldatagate.png"); // used by the sub-level box
    save(subLevelIcon(false), "sublevelgate.png");    // used by the data gate inside
    save(ioNode(pal::ink), "ionode.png");
    save(ioNode(pal::red), "ionode_red.png");
    save(ioNode(pal::green), "ionode_green.png");
    save(ioNode(pal::blue), "ionode_blue.png");
    save(lockLight(1), "locknodeon.png");
    save(lockLight(0), "locknodeoff.png");
    save(lockLight(2), "locknodeblink.png");
    save(stepMarker(true), "locksolveindicator.png");
    save(stepMarker(false), "locksolveindicator_nofocus.png");
    save(flowArrow(), "flowarrow.png");
}

} // namespace ag
