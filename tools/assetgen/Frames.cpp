// Gate frames: the bodies of the segments, drawn 1:1 at the segment's size,
// with a socket wherever the kinds that use the frame put a connection node
// (half a node size, 10 px, inside the edge). Also the two cable pieces and
// the maze board.
#include "Common.h"

#include <functional>

namespace ag {

namespace {

constexpr float kInset = 10.f;      // body edge, through the node centres
constexpr float kOutline = 5.f;     // body outline width
constexpr float kPortDepth = 25.f;  // how far a port block reaches into the body
constexpr float kPortHalf = 14.f;   // half its width along the edge
constexpr float kSocketHole = 8.5f; // transparent: the node dot and cable show through
constexpr float kRadius = 26.f;     // corner radius of rectangular bodies

enum class Shape { Rect, Circle };
enum class Dir { In, Out, Both };

struct Socket {
    V2 pos; // relative to the centre, y down
    Dir dir;
    Col colour = {}; // the port block's own colour (lanes of a colour); none: the outline's
};

struct FrameSpec {
    FrameSpec(int w_, int h_, Shape s, std::vector<Socket> so, bool inter = false)
        : w(w_), h(h_), shape(s), sockets(std::move(so)), interactive(inter) {}
    int w, h;
    Shape shape;
    std::vector<Socket> sockets;
    bool interactive;
    bool chevrons = true;
    // Extra decoration hook (drawn over the body, under the sockets).
    std::function<void(Image&, V2 centre)> decorate;
    // Holes cut through the finished frame (windows onto sprites drawn below).
    std::function<void(Mask& keep, V2 centre)> windows;
};

// The outward normal of the edge a socket sits on.
V2 edgeNormal(const FrameSpec& f, V2 p) {
    if (f.shape == Shape::Circle) {
        const float l = len(p);
        return l > 0 ? p * (1.f / l) : V2{1, 0};
    }
    const float dx = f.w / 2.f - std::fabs(p.x), dy = f.h / 2.f - std::fabs(p.y);
    if (dx <= dy) return {p.x < 0 ? -1.f : 1.f, 0.f};
    return {0.f, p.y < 0 ? -1.f : 1.f};
}

float bodySdf(const FrameSpec& f, V2 c, V2 p) {
    if (f.shape == Shape::Circle) return sdCircle(p, c, std::min(f.w, f.h) / 2.f - kInset);
    return sdRoundRect(p, c, {f.w / 2.f - kInset, f.h / 2.f - kInset}, kRadius);
}

// Small chevron inside the body that tells inputs from outputs.
void chevron(Mask& m, V2 at, V2 dir, float size, float width) {
    const V2 side{-dir.y, dir.x};
    const V2 tip = at + dir * (size * 0.5f);
    const V2 back = at - dir * (size * 0.5f);
    strokePolyline(m, {back + side * size * 0.7f, tip, back - side * size * 0.7f}, width);
}

Image drawFrame(const FrameSpec& f) {
    Image img(f.w, f.h);
    const V2 c{f.w / 2.f, f.h / 2.f};
    const Box all{0, 0, float(f.w), float(f.h)};
    const Col top = f.interactive ? pal::accentBodyTop : pal::bodyTop;
    const Col bottom = f.interactive ? pal::accentBodyBottom : pal::bodyBottom;
    const Col line = f.interactive ? pal::accentDark : pal::ink;

    // Soft shadow below the body.
    Mask shadow(f.w, f.h);
    fillAdd(
        shadow, all,
        [&](V2 p) {
            return bodySdf(f, c + V2{0, 3.f}, p) + 1.f;
        },
        4.f);
    img.paint(shadow, pal::shadow);

    // Body with a gentle vertical gradient.
    Mask body(f.w, f.h);
    fillAdd(body, all, [&](V2 p) { return bodySdf(f, c, p); });
    img.paint(body, LinearGradient{{0, kInset}, {0, f.h - kInset}, top, bottom});

    // Inner highlight along the top edge.
    Mask hi(f.w, f.h);
    fillAdd(hi, all, [&](V2 p) { return std::fabs(bodySdf(f, c, p) + kOutline + 2.f) - 1.f; });
    hi.intersect([&](V2 p) { return p.y - c.y; }, 0.f);
    img.paint(hi, LinearGradient{{0, 0}, {0, c.y}, withAlpha(pal::white, 0.9f), withAlpha(pal::white, 0.f)});

    if (f.decorate) f.decorate(img, c);

    // Outline.
    Mask outline(f.w, f.h);
    fillAdd(outline, all,
            [&](V2 p) { return std::fabs(bodySdf(f, c, p) + kOutline / 2.f) - kOutline / 2.f; });
    img.paint(outline, line);

    // Sockets: a port block mounted on the edge with a hole for the node
    // dot, and a chevron that points in for inputs and out for outputs.
    Mask marks(f.w, f.h);
    for (const Socket& s : f.sockets) {
        const V2 a = c + s.pos;
        const V2 n = edgeNormal(f, s.pos);
        Mask port(f.w, f.h);
        if (f.shape == Shape::Circle) {
            fillCircle(port, a, 13.f);
            strokeLine(port, a, a - n * (kPortDepth - 12.f), 26.f);
        } else {
            // From the texture edge (10 px outside the node) inward.
            const V2 mid = a + n * (10.f - (kPortDepth + 10.f) / 2.f);
            const V2 half = std::fabs(n.x) > 0.5f ? V2{(kPortDepth + 10.f) / 2.f, kPortHalf}
                                                  : V2{kPortHalf, (kPortDepth + 10.f) / 2.f};
            fillRoundRect(port, mid, half, 6.f);
        }
        img.paint(port, s.colour.a > 0.f ? s.colour : line);
        if (!f.chevrons) continue;
        if (s.dir == Dir::Out) chevron(marks, a - n * 36.f, n, 10.f, 4.f);
        if (s.dir == Dir::In) chevron(marks, a - n * 36.f, n * -1.f, 10.f, 4.f);
    }
    img.paint(marks, withAlpha(line, 0.55f));

    // Punch the socket holes and any windows.
    Mask keep(f.w, f.h);
    fillAdd(keep, all, [](V2) { return -10.f; });
    for (const Socket& s : f.sockets) cutCircle(keep, c + s.pos, kSocketHole);
    if (f.windows) f.windows(keep, c);
    img.multiplyAlpha(keep);
    img.bleedEdges();
    return img;
}

// Node offsets of the kinds (relative to the centre, y down).
V2 L(float w, float y) {
    return {-w / 2.f + 10.f, y};
}
V2 R(float w, float y) {
    return {w / 2.f - 10.f, y};
}
V2 T(float h, float x) {
    return {x, -h / 2.f + 10.f};
}
V2 B(float h, float x) {
    return {x, h / 2.f - 10.f};
}

// Lanes of the output/input switches: wires from the sockets to the pivot
// and to the two contacts the lever reaches (the lever sheet is drawn over
// the middle: pivot 60 px from the common side, blade 135 px at +-38 deg).
void switchLanes(Image& img, V2 c, bool leverOnRight, Col wire) {
    const int w = img.width(), h = img.height();
    const float sx = leverOnRight ? -1.f : 1.f; // the lanes' side
    const V2 pivot = c + V2{-60.f * sx, 0};
    const float tipX = -60.f + 135.f * std::cos(deg(38)), tipY = 135.f * std::sin(deg(38));
    Mask wires(w, h), studs(w, h), cores(w, h);
    strokeLine(wires, c + V2{-90.f * sx, 0}, pivot, 8.f);
    for (float s : {-1.f, 1.f}) {
        const V2 stud = c + V2{tipX * sx, s * tipY};
        const V2 lane = c + V2{90.f * sx, s * 100.f};
        strokeLine(wires, lane, lane - V2{14.f * sx, 0}, 8.f);
        strokeLine(wires, lane - V2{14.f * sx, 0}, stud, 8.f);
        fillCircle(studs, stud, 12.f);
        fillCircle(cores, stud, 5.f);
    }
    img.paint(wires, wire);
    img.paint(studs, pal::ink);
    img.paint(cores, rgb(200, 208, 222));
}

// Straight cable: an 18 px band, pure white so that the game's tint gives the
// exact cable colour; tiles horizontally.
Image straightCable() {
    Image img(64, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 64; ++x) img.at(x, y) = withAlpha(pal::white, (y == 0 || y == 17) ? 0.5f : 1.f);
    return img;
}

// Corner cable: a white quarter ring around the top-left corner, radius
// 82..100 (18 units, like a straight cable); the corner shader paints it in
// the cable colour. Its ends sit 3.2 px inside the edges, where the straight
// cables' middle lines meet it, so toward the ends the inner edge moves out
// to the straight cables' inner edge (87.8) and the joint keeps a straight
// inner line.
Image cornerCable() {
    Image img(100, 100);
    Mask m(100, 100);
    fillAdd(m, {0, 0, 100, 100}, [](V2 p) {
        const float r = len(p);
        const float a = std::atan2(p.y, p.x); // 0 at the top edge's end, pi/2 at the left edge's
        const float inner = 82.f + 5.8f * (1.f - std::sin(2.f * std::clamp(a, 0.f, kPi / 2)));
        return std::max(inner - r, r - 100.f);
    });
    img.paint(m, pal::white);
    img.bleedEdges();
    return img;
}

// The maze board: a dark screen of 20 x 20 cells of 35 px from (50, 50),
// on which the game paints the open cells and the marker.
Image mazeBoard() {
    FrameSpec f{800,
                800,
                Shape::Rect,
                {{L(800, -320), Dir::In},
                 {R(800, 320), Dir::Out, rgb(30, 178, 80)},
                 {B(800, -290), Dir::Out, rgb(226, 52, 44)},
                 {B(800, -200), Dir::Out, rgb(226, 52, 44)},
                 {B(800, -110), Dir::Out, rgb(226, 52, 44)}}};
    f.decorate = [](Image& img, V2) {
        const int w = img.width();
        Mask panel(w, w);
        fillRoundRect(panel, {400, 400}, {356, 356}, 14);
        img.paint(panel, rgb(48, 56, 72));
        Mask grid(w, w);
        for (int i = 0; i <= 20; ++i) {
            const float g = 50.f + 35.f * i;
            strokeLine(grid, {g, 50}, {g, 750}, 1.5f);
            strokeLine(grid, {50, g}, {750, g}, 1.5f);
        }
        img.paint(grid, rgb(72, 82, 102));
        // Start cell and goal cell.
        Mask start(w, w), goal(w, w);
        strokeRoundRect(start, {67.5f, 67.5f}, {14, 14}, 4, 3);
        strokeCircle(goal, {732.5f, 732.5f}, 12, 3.5f);
        fillCircle(goal, {732.5f, 732.5f}, 4.5f);
        img.paint(start, rgb(150, 200, 255));
        img.paint(goal, rgb(70, 220, 120));
    };
    return drawFrame(f);
}

} // namespace

void makeFrames(Ctx& ctx) {
    const std::string dir = "styles/bright/Frames/";
    auto save = [&](const FrameSpec& f, const std::string& name) { ctx.save(drawFrame(f), dir + name); };

    // --- round bodies (200 x 200) ---
    save({200, 200, Shape::Circle, {}}, "circle.png");
    save({200, 200, Shape::Circle, {{R(200, 0), Dir::Out}}}, "circle0in1out.png");
    save({200, 200, Shape::Circle, {{L(200, 0), Dir::In}}}, "circle1in0out.png");
    save({200, 200, Shape::Circle, {{L(200, 0), Dir::In}, {R(200, 0), Dir::Out}}}, "circle1in1out.png");
    {
        FrameSpec f{200, 200, Shape::Circle, {{L(200, 0), Dir::In}, {R(200, 0), Dir::Out}}, true};
        save(f, "circle1in1outinteract.png");
    }

    // --- tall bodies (200 x 400) ---
    const float W = 200;
    save({200, 400, Shape::Rect, {}}, "rect.png");
    save({200, 400, Shape::Rect, {{L(W, 0), Dir::In}, {R(W, 0), Dir::Out}}}, "rect1in1out.png");
    save({200,
          400,
          Shape::Rect,
          {{L(W, 0), Dir::In}, {R(W, -100), Dir::Out}, {R(W, 0), Dir::Out}, {R(W, 100), Dir::Out}}},
         "rect1in3out.png");
    {
        FrameSpec f{
            200, 400, Shape::Rect, {{L(W, 0), Dir::In}, {R(W, -100), Dir::Out}, {R(W, 100), Dir::Out}}};
        f.chevrons = false;
        f.decorate = [](Image& img, V2 c) { switchLanes(img, c, false, rgb(150, 162, 184)); };
        save(f, "rect1in2out.png");
        f.interactive = true;
        f.decorate = [](Image& img, V2 c) { switchLanes(img, c, false, rgb(214, 150, 60)); };
        save(f, "rect1in2outinteract.png");
    }
    // If-else: the green lane on top, the red lane below.
    save({200,
          400,
          Shape::Rect,
          {{L(W, 0), Dir::In},
           {R(W, -100), Dir::Out, rgb(30, 178, 80)},
           {R(W, 100), Dir::Out, rgb(226, 52, 44)}}},
         "rect1in2out_ifelse.png");
    {
        FrameSpec f{
            200, 400, Shape::Rect, {{L(W, -100), Dir::In}, {L(W, 100), Dir::In}, {R(W, 0), Dir::Out}}};
        save(f, "rect2in1out.png");
        f.interactive = true;
        f.chevrons = false;
        f.decorate = [](Image& img, V2 c) { switchLanes(img, c, true, rgb(214, 150, 60)); };
        save(f, "rect2in1outinteract.png");
    }
    save({200,
          400,
          Shape::Rect,
          {{L(W, -100), Dir::In}, {L(W, 0), Dir::In}, {L(W, 100), Dir::In}, {R(W, 0), Dir::Out}}},
         "rect3in1out.png");
    save({200, 400, Shape::Rect, {{L(W, -100), Dir::In}, {L(W, 0), Dir::In}, {L(W, 100), Dir::In}}},
         "rect3in0out.png");
    {
        // The box of the sub-levels: its nodes sit 20 apart from the top of
        // each side, so each side gets a connector strip instead of sockets.
        FrameSpec f{200, 400, Shape::Rect, {}};
        f.decorate = [](Image& img, V2 c) {
            Mask m(img.width(), img.height()), holes(img.width(), img.height());
            for (float sx : {-1.f, 1.f}) {
                fillRoundRect(m, c + V2{sx * 87.5f, -170.f}, {12.5f, 30.f}, 6.f);
                for (float y : {-190.f, -170.f, -150.f}) fillCircle(holes, c + V2{sx * 90.f, y}, 7.5f);
            }
            // Inner frame: a box in the box.
            Mask inner(img.width(), img.height());
            strokeRoundRect(inner, c + V2{0, 30}, {54, 110}, 16, 5);
            img.paint(inner, pal::trace);
            m.cutMask(holes);
            img.paint(m, pal::ink);
        };
        f.windows = [](Mask& keep, V2 c) {
            for (float sx : {-1.f, 1.f})
                for (float y : {-190.f, -170.f, -150.f}) cutCircle(keep, c + V2{sx * 90.f, y}, 7.5f);
        };
        save(f, "rect3in3out.png");
    }
    {
        // The combination lock (260 x 400): windows for the three lights at
        // x = -30 and a slot for the step markers at x = +70; the lights and
        // markers are drawn below the frame.
        FrameSpec f{
            260,
            400,
            Shape::Rect,
            {{L(260, -100), Dir::In}, {L(260, 0), Dir::In}, {L(260, 100), Dir::In}, {R(260, 0), Dir::Out}}};
        f.decorate = [](Image& img, V2 c) {
            Mask bezel(img.width(), img.height());
            for (float y : {-100.f, 0.f, 100.f}) fillCircle(bezel, c + V2{-30, y}, 36.f);
            fillRoundRect(bezel, c + V2{70, 0}, {24, 134}, 22);
            img.paint(bezel, rgb(62, 70, 88));
            Mask ring(img.width(), img.height());
            for (float y : {-100.f, 0.f, 100.f}) strokeCircle(ring, c + V2{-30, y}, 33.f, 2.f);
            img.paint(ring, rgb(120, 130, 150));
        };
        f.windows = [](Mask& keep, V2 c) {
            for (float y : {-100.f, 0.f, 100.f}) cutCircle(keep, c + V2{-30, y}, 29.f);
            cutRoundRect(keep, c + V2{70, 0}, {18, 128}, 17);
        };
        save(f, "rect3in1out_fat.png");
    }
    // --- square bodies (200 x 200) ---
    const float S = 200;
    save({200, 200, Shape::Rect, {}}, "square.png");
    save({200, 200, Shape::Rect, {{R(S, 0), Dir::Out}}}, "square0in1out.png");
    save({200, 200, Shape::Rect, {{L(S, 0), Dir::In}}}, "square1in0out.png");
    save({200, 200, Shape::Rect, {{L(S, 0), Dir::In}, {R(S, 0), Dir::Out}}}, "square1in1out.png");
    save({200,
          200,
          Shape::Rect,
          {{L(S, 0), Dir::In}, {R(S, -50), Dir::Out}, {R(S, 0), Dir::Out}, {R(S, 50), Dir::Out}}},
         "square1in3out.png");
    save({200,
          200,
          Shape::Rect,
          {{L(S, -50), Dir::In}, {L(S, 0), Dir::In}, {L(S, 50), Dir::In}, {R(S, 0), Dir::Out}}},
         "square3in1out.png");
    save({200,
          200,
          Shape::Rect,
          {{L(S, -50), Dir::In},
           {L(S, 0), Dir::In},
           {L(S, 50), Dir::In},
           {R(S, -50), Dir::Out},
           {R(S, 0), Dir::Out},
           {R(S, 50), Dir::Out}}},
         "square3in3out.png");
    save({200,
          200,
          Shape::Rect,
          {{L(S, 0), Dir::In}, {R(S, 0), Dir::Out}, {T(S, 0), Dir::Out}, {B(S, 0), Dir::Out}}},
         "square1in3out_allsides.png");
    ctx.save(straightCable(), dir + "cablestraightoff.png");
    ctx.save(straightCable(), "styles/bright/Icons/cablestraightoff.png");
    ctx.save(cornerCable(), dir + "cablecurvedoff.png");
    ctx.save(cornerCable(), "styles/bright/Icons/cablecurvedoff.png");
    ctx.save(mazeBoard(), dir + "maze.png");

    // The breaker: a pass-through from left to right and its trigger on top.
    save({200, 200, Shape::Rect, {{L(S, 0), Dir::Both}, {R(S, 0), Dir::Both}, {T(S, 0), Dir::In}}},
         "square2in1out.png");
}

} // namespace ag
