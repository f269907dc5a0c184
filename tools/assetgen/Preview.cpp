// A preview board assembled from the generated files the way the game draws
// them (frames 1:1, icons centred, tinted cables, node dots), for judging the
// style at a glance: `wirl-assetgen OUT preview` writes OUT/preview.png.
#include "Common.h"

#include <cstdio>
#include <png.h>

namespace ag {

namespace {

// Decodes through libpng's simplified API, which converts any source format to 8-bit RGBA, then
// scales each byte to 0..1. If opening or decoding fails it returns a default Image, and the
// callers here detect that through its width.
Image loadPng(const std::filesystem::path& path) {
    png_image im{};
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&im, path.string().c_str())) return {};
    im.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> buf(PNG_IMAGE_SIZE(im));
    // A row stride of 0 lets libpng use the packed stride, which matches the buffer sized by
    // PNG_IMAGE_SIZE and the (y * width + x) * 4 indexing below.
    if (!png_image_finish_read(&im, nullptr, buf.data(), 0, nullptr)) return {};
    Image img(static_cast<int>(im.width), static_cast<int>(im.height));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const std::uint8_t* p = &buf[(static_cast<size_t>(y) * img.width() + x) * 4];
            img.at(x, y) = {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
        }
    return img;
}

// Pixel centres lie at half-integers, so 0.5 is taken off first. For example, x = 10.5 becomes
// 10.0, which gives x0 = 10 and fx = 0: exactly texel 10 with no blending. Colours are weighted by
// alpha so transparent texels add no colour, and the sum is divided by alpha again at the end.
Col sample(const Image& s, float x, float y, bool repeatX = false) {
    // Bilinear, on premultiplied values.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    float r = 0, g = 0, b = 0, a = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int sx = x0 + i, sy = y0 + j;
            // With repeatX, sx wraps instead of clamping, and the double modulo handles negatives:
            // for sx = -1 and width 200, (-1 % 200 + 200) % 200 = 199. The clamp after it then has
            // no effect; y always clamps.
            if (repeatX) sx = ((sx % s.width()) + s.width()) % s.width();
            sx = std::clamp(sx, 0, s.width() - 1);
            sy = std::clamp(sy, 0, s.height() - 1);
            const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Col& c = s.at(sx, sy);
            r += c.r * c.a * w;
            g += c.g * c.a * w;
            b += c.b * c.a * w;
            a += c.a * w;
        }
    // A fully transparent sample returns a default Col, which also avoids the division by a below.
    if (a <= 0.f) return {};
    return {r / a, g / a, b / a, a};
}

// Draws src with its centre at `centre`, turned by quarter turns, scaled and
// tinted (colour multiply, like a sprite's colour).
void sprite(Image& dst, const Image& src, V2 centre, int quarter, Col tint = pal::white, float scale = 1.f,
            float widthOverride = 0.f) {
    // Maps backwards from the destination. Every pixel in a square of half-side ext (the larger
    // half extent plus 2, enough for any quarter turn) is turned back into source coordinates.
    // widthOverride replaces the source width for the u range and turns on horizontal wrapping,
    // which tiles a narrow texture along a longer span.
    if (src.width() == 0) return;
    const float sw = widthOverride > 0 ? widthOverride : static_cast<float>(src.width());
    const float hw = sw * scale / 2, hh = src.height() * scale / 2;
    const float ext = std::max(hw, hh) + 2;
    // Turning destination offsets by the opposite angle brings them back into the unrotated source
    // frame.
    const float a = -quarter * kPi / 2;
    for (int y = static_cast<int>(centre.y - ext); y < static_cast<int>(centre.y + ext); ++y)
        for (int x = static_cast<int>(centre.x - ext); x < static_cast<int>(centre.x + ext); ++x) {
            if (x < 0 || y < 0 || x >= dst.width() || y >= dst.height()) continue;
            const V2 p = rot(V2{x + 0.5f - centre.x, y + 0.5f - centre.y}, a);
            const float u = p.x / scale + sw / 2, v = p.y / scale + src.height() / 2.f;
            // Pixels that land outside the source rectangle are skipped, so the clamped edge
            // texels never smear beyond the sprite.
            if (u < 0 || v < 0 || u >= sw || v >= src.height()) continue;
            Col c = sample(src, u, v, widthOverride > 0);
            // The tint multiplies alpha as well as colour, so a tint alpha below 1 fades the whole
            // sprite.
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
            dst.blend(x, y, c, 1.f);
        }
}

// Paints a filled circle of radius 7 px. Each call builds a mask the size of the whole destination
// image.
void dot(Image& dst, V2 p, Col c) {
    Mask m(dst.width(), dst.height());
    fillCircle(m, p, 7);
    dst.paint(m, c);
}

// One gate to draw: frame and icon file names, the centre on the board, and quarter turns for the
// frame. If the icon name is empty, only the frame is drawn.
struct Gate {
    const char* frame;
    const char* icon;
    V2 pos;
    int quarter;
};

} // namespace

// Builds two 1920x1080 boards from the generated style folder. The F, I, M and A loaders read from
// its Frames, Icons, Misc and Anim subfolders. A file that is missing loads as an empty image, and
// sprite then draws nothing for it.
void makePreview(Ctx& ctx, const std::filesystem::path& out) {
    const auto F = [&](const char* n) { return loadPng(ctx.style() / "Frames" / n); };
    const auto I = [&](const char* n) { return loadPng(ctx.style() / "Icons" / n); };
    const auto M = [&](const char* n) { return loadPng(ctx.style() / "Misc" / n); };
    const auto A = [&](const char* n) { return loadPng(ctx.style() / "Anim" / n); };
    Image board(1920, 1080, pal::boardBg);
    // The background tiles by modulo. If it is missing, the board keeps the flat pal::boardBg.
    const Image bg = M("bg2.png");
    if (bg.width() > 0)
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x) board.at(x, y) = bg.at(x % bg.width(), y % bg.height());

    // Tints for powered (bar) and unpowered (off) cables, multiplied into the grey cable texture.
    const Col bar = rgb(235, 79, 51), off = rgb(23, 23, 23);
    const Image straight = F("cablestraightoff.png"), corner = F("cablecurvedoff.png");
    // The straight cable is centred on the midpoint of the span, and the span length becomes
    // widthOverride. A cable from 290 to 410 is therefore 120 px long at x = 350, with the texture
    // repeating along it.
    auto cableH = [&](float x0, float x1, float y, bool on) {
        sprite(board, straight, {(x0 + x1) / 2, y}, 0, on ? bar : off, 1.f, x1 - x0);
    };
    // Same as cableH, but turned one quarter, with the y span as its length.
    auto cableV = [&](float y0, float y1, float x, bool on) {
        sprite(board, straight, {x, (y0 + y1) / 2}, 1, on ? bar : off, 1.f, y1 - y0);
    };
    // Cables first, as the game does.
    cableH(290, 410, 200, true);   // battery -> AND input A
    cableH(290, 410, 400, true);   // switch -> AND input B
    cableH(590, 710, 300, true);   // AND -> NOT
    cableH(890, 1010, 300, false); // NOT -> target
    // Output switch lane -> corner -> up: the corner's ends sit 3.2 px inside
    // its body, at (-50, 46.8) and (46.8, -50) from its centre.
    cableH(590, 700, 700, false);
    // The corner's centre (750, 653.2) puts its (-50, 46.8) end at (700, 700), where the lane
    // above stops. Its (46.8, -50) end lands at (796.8, 603.2), where the vertical cable starts.
    sprite(board, corner, {750, 653.2f}, 0, off);
    cableV(450, 603.2f, 796.8f, false);
    cableH(1300, 1410, 800, true);
    cableH(1590, 1700, 700, true);

    // Gate centres line up with the cable ends above. For example, the AND frame at x = 500 spans
    // the cables that end at 410 and start at 590.
    const std::vector<Gate> gates = {
        {"circle0in1out.png", "power.png", {200, 200}, 0},
        {"circle1in1outinteract.png", "on.png", {200, 400}, 0},
        {"rect2in1out.png", "and.png", {500, 300}, 0},
        {"square1in1out.png", "not.png", {800, 300}, 0},
        {"square1in0out.png", "target.png", {1100, 300}, 0},
        {"rect1in2outinteract.png", "", {500, 800}, 0},
        {"square1in0out.png", "bomb.png", {1100, 600}, 0},
        {"rect1in2out_ifelse.png", "ifelse.png", {1500, 300}, 0},
        {"circle1in0out.png", "transmitterfixed.png", {1750, 300}, 0},
        {"square1in1out.png", "memory.png", {1400, 800}, 0},
        {"rect3in1out.png", "receiverdynamic.png", {1800, 800}, 0},
        {"square2in1out.png", "breakicon.png", {200, 800}, 0},
    };
    // Each frame is drawn before its icon, so the icon sits on top.
    for (const Gate& g : gates) {
        const Image fr = F(g.frame);
        sprite(board, fr, g.pos, g.quarter);
        if (*g.icon) sprite(board, I(g.icon), g.pos, 0);
    }
    // Copies the top-left 200x200 cell of the lever sheet as its first frame and places it on the
    // output switch at (500, 800), which has no icon of its own.
    const Image lever = A("outputswitchanim.png");
    if (lever.width() > 0) {
        Image frame0(200, 200);
        frame0.copyFrom(lever, 0, 0);
        sprite(board, frame0, {500, 800}, 0);
    }
    // Node dots: linked and powered nodes in blue, free nodes black.
    dot(board, {290, 200}, pal::blue);
    dot(board, {410, 200}, pal::blue);
    dot(board, {290, 400}, pal::blue);
    dot(board, {410, 400}, pal::blue);
    dot(board, {590, 300}, pal::blue);
    dot(board, {710, 300}, pal::blue);
    dot(board, {110, 400}, {0, 0, 0, 1});
    dot(board, {1010, 600}, {0, 0, 0, 1});
    dot(board, {1410, 300}, pal::red);
    dot(board, {1590, 200}, pal::green);
    dot(board, {1590, 400}, {0, 0, 0, 1});
    const Image overlay = M("bgt.png");
    // The overlay is scaled so its width fills the 1920 px board, and it is centred.
    if (overlay.width() > 0) sprite(board, overlay, {960, 540}, 0, pal::white, 1920.f / overlay.width());
    board.savePng((out / "preview.png").string());
    std::printf("wrote %s\n", (out / "preview.png").string().c_str());

    // Second board: puzzle gates, animations, palette and the screen furniture.
    Image b2(1920, 1080, pal::boardBg);
    if (bg.width() > 0)
        for (int y = 0; y < b2.height(); ++y)
            for (int x = 0; x < b2.width(); ++x) b2.at(x, y) = bg.at(x % bg.width(), y % bg.height());
    // Cuts cell index out of a sheet laid out in rows of cols cells. For index 14 with cols 5, the
    // cell is column 4, row 2, which puts a 200x200 cell's origin at (800, 400).
    auto frameOf = [](const Image& sheet, int fw, int fh, int cols, int index) {
        Image f(fw, fh);
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x)
                f.at(x, y) = sheet.at((index % cols) * fw + x, (index / cols) * fh + y);
        return f;
    };
    // Lock: lights and markers below the frame.
    const V2 lockP{300, 300};
    sprite(b2, I("locknodeon.png"), lockP + V2{-30, -100}, 0);
    sprite(b2, I("locknodeoff.png"), lockP + V2{-30, 0}, 0);
    sprite(b2, I("locknodeblink.png"), lockP + V2{-30, 100}, 0);
    // Four markers, 200/3 px apart from -100 to +100. Only k == 1 uses the focused image, only k
    // == 0 is tinted green, and the rest are red.
    for (int k = 0; k < 4; ++k)
        sprite(b2, I(k == 1 ? "locksolveindicator.png" : "locksolveindicator_nofocus.png"),
               lockP + V2{70, -100 + 200.f * k / 3}, 0, k < 1 ? rgb(69, 186, 72) : rgb(225, 51, 51));
    // The lock frame goes on after its lights and markers, and the lock icon goes on last.
    sprite(b2, F("rect3in1out_fat.png"), lockP, 0);
    sprite(b2, I("lock.png"), lockP, 0);
    // Output switch hovered, input switch, flip switch.
    sprite(b2, F("rect1in2outinteract.png"), {650, 300}, 0);
    sprite(b2, frameOf(A("outputswitchanim.png"), 200, 200, 5, 14), {650, 300}, 0);
    sprite(b2, M("switchhoverdetail.png"), {650, 300}, 0);
    sprite(b2, F("rect2in1outinteract.png"), {950, 300}, 0);
    sprite(b2, frameOf(A("inputswitchanim.png"), 200, 200, 5, 0), {950, 300}, 0);
    sprite(b2, F("rect1in2out.png"), {1250, 300}, 0);
    sprite(b2, frameOf(A("flipswitchanim.png"), 200, 200, 5, 7), {1250, 300}, 0);
    // On/off hovered and a toggle plate.
    sprite(b2, F("circle1in1outinteract.png"), {1550, 200}, 0);
    sprite(b2, I("on.png"), {1550, 200}, 0);
    sprite(b2, M("onoffhoverdetail.png"), {1550, 200}, 0);
    sprite(b2, F("circle1in1outinteract.png"), {1550, 450}, 0);
    sprite(b2, I("toggleon.png"), {1550, 450}, 0);
    sprite(b2, M("togglehoverdetail.png"), {1550, 450}, 0);
    // Targets with their animations, a bomb mid-blast.
    sprite(b2, F("square1in0out.png"), {300, 750}, 0);
    sprite(b2, I("target.png"), {300, 750}, 0);
    // In a 4-column sheet of 600x338 cells, cell 31 is column 3, row 7. It is drawn at twice its
    // size over the target.
    sprite(b2, frameOf(A("targetfinishanim.png"), 600, 338, 4, 31), {300, 750}, 0, pal::white, 2.f);
    sprite(b2, F("square1in0out.png"), {800, 750}, 0);
    sprite(b2, I("target.png"), {800, 750}, 0);
    sprite(b2, frameOf(A("targetlevelstartanim.png"), 960, 540, 4, 12), {800, 750}, 0);
    sprite(b2, F("square1in0out.png"), {1200, 750}, 0);
    sprite(b2, frameOf(A("bombexplosionsheet.png"), 200, 200, 10, 14), {1200, 750}, 0);
    // Palette column.
    Mask strip(1920, 1080);
    // Half extents (35, 380) around (1780, 700) give a dark strip from x 1745 to 1815 and y 320 to
    // 1080.
    fillRoundRect(strip, {1780, 700}, {35, 380}, 0);
    b2.paint(strip, rgb(33, 33, 33));
    const char* col[] = {"and.png", "or.png", "xor.png", "nor.png", "equal.png", "not.png", "ifelse.png"};
    for (int k = 0; k < 7; ++k) {
        Image ic = I(col[k]);
        // Each icon's colour becomes white while its alpha is kept, so the tint alone sets the
        // colour.
        for (int y = 0; y < ic.height(); ++y)
            for (int x = 0; x < ic.width(); ++x) ic.at(x, y) = {1, 1, 1, ic.at(x, y).a};
        // Icons are 70 px apart from y = 490. Slot k == 3 (y = 700) gets full opacity and the
        // others get 0.8, matching the selection ring below.
        sprite(b2, ic, {1780, 490.f + 70 * k}, 0, rgb(255, 255, 255, k == 3 ? 1.f : 0.8f), 70.f / 128.f);
        const char* other[] = {"bomb.png",      "target.png", "timebomb.png", "power.png",
                               "breakicon.png", "timer.png",  "lock.png"};
        // A parallel column at x = 1710 in a translucent grey.
        sprite(b2, I(other[k]), {1710, 490.f + 70 * k}, 0, rgb(208, 208, 208, 155 / 255.f), 70.f / 128.f);
    }
    Mask sel(1920, 1080);
    // Taking the absolute distance minus 2.5 gives a 5 px ring on the border of the 70x70 square
    // around (1780, 700), which is slot k == 3. The box passed in limits the evaluation to that
    // area.
    fillAdd(sel, {1700, 660, 1860, 740}, [](V2 p) {
        return std::fabs(sdRoundRect(p, {1780, 700}, {35, 35}, 0)) - 2.5f;
    });
    b2.paint(sel, rgb(255, 20, 13));
    // Info bar, menu button and the stats panel.
    Mask barM(1920, 1080), stripM(1920, 1080);
    // The bar covers y 990 to 1080, and the 10 px orange strip (990 to 1000) runs along its top
    // edge.
    fillRoundRect(barM, {960, 1035}, {960, 45}, 0);
    fillRoundRect(stripM, {960, 995}, {960, 5}, 0);
    b2.paint(barM, rgb(13, 13, 13));
    b2.paint(stripM, rgb(235, 79, 51));
    sprite(b2, M("menuebutton.png"), {40, 1040}, 0);
    sprite(b2, M("rankframe_3.png"), {1920 - 100 + 35, 1080 - 80 + 5 + 35}, 0);
    sprite(b2, M("trophyGold.png"), {1920 - 190 + 35, 1080 - 80 + 5 + 35}, 0, pal::white, 0.35f);
    sprite(b2, M("rankDetailBox.png"), {1920 - 190 + 35, 1005 - 85}, 0);
    sprite(b2, M("ach_time_won.png"), {1920 - 180 - 80 + 30, 1005 - 80 + 30}, 0);
    sprite(b2, M("ach_trys.png"), {1920 - 180 + 30, 1005 - 80 + 30}, 0);
    sprite(b2, M("ach_click_won.png"), {1920 - 180 + 80 + 30, 1005 - 80 + 30}, 0);
    sprite(b2, M("cursor_normal.png"), {1650 + 24, 300 + 24}, 0);
    if (overlay.width() > 0) sprite(b2, overlay, {960, 540}, 0, pal::white, 1920.f / overlay.width());
    b2.savePng((out / "preview2.png").string());
}

} // namespace ag
