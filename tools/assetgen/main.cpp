// wirl-assetgen: draws the game's textures and synthesises its sounds.
//
//   wirl-assetgen OUTPUT_ROOT [frames|icons|anims|misc|fonts|audio|preview|appicon ...]
//
// writes OUTPUT_ROOT/Assets/... . With no part names every part is made;
// "preview" (never made by default) draws OUTPUT_ROOT/preview.png, a sample
// board assembled from the files already there; "appicon" (never made by
// default either) draws the desktop icons as OUTPUT_ROOT/hicolor/NxN/apps/wirl.png.
// The output is deterministic: every random choice uses a fixed seed.
#include "Common.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace ag {

void Ctx::save(const Image& img, const std::string& rel) {
    const std::filesystem::path p = assets / rel;
    std::filesystem::create_directories(p.parent_path());
    if (!img.savePng(p.string())) {
        std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
        std::exit(1);
    }
    ++written;
}

} // namespace ag

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_ROOT [frames|icons|anims|misc|fonts|audio|preview|appicon ...]\n",
                     argv[0]);
        return 2;
    }
    ag::Ctx ctx;
    ctx.assets = std::filesystem::path(argv[1]) / "Assets";
    std::set<std::string> parts;
    for (int i = 2; i < argc; ++i) parts.insert(argv[i]);
    const bool preview = parts.erase("preview") > 0;
    const bool appIcon = parts.erase("appicon") > 0;
    const bool everything = parts.empty() && !preview && !appIcon;
    auto want = [&](const char* p) { return everything || parts.count(p) > 0; };

    // Fonts come first: the logos are lettered with them.
    if (want("fonts")) ag::makeFonts(ctx);
    ctx.fonts.regular = (ctx.assets / "fonts" / "anke.otf").string();
    ctx.fonts.levelText = (ctx.assets / "fonts" / "penna.otf").string();

    if (want("frames")) ag::makeFrames(ctx);
    if (want("icons")) ag::makeIcons(ctx);
    if (want("anims")) ag::makeAnims(ctx);
    if (want("misc")) ag::makeMisc(ctx);
    if (want("audio")) ag::makeAudio(ctx);
    if (preview) ag::makePreview(ctx, argv[1]);
    if (appIcon) {
        ag::makeAppIcons(argv[1]);
        std::printf("wrote the desktop icons under %s/hicolor\n", argv[1]);
    }
    if (everything || !parts.empty())
        std::printf("wrote %d files under %s\n", ctx.written, ctx.assets.string().c_str());
    return 0;
}
