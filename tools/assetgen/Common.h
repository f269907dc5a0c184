// Shared context, palette and building blocks of the asset generator.
#pragma once

#include "Raster.h"
#include "Text.h"

#include <filesystem>
#include <string>

namespace ag {

struct Ctx {
    std::filesystem::path assets; // OUTPUT_ROOT/Assets
    FontSet fonts;
    int written = 0;

    std::filesystem::path style() const { return assets / "styles" / "bright"; }
    // Saves a PNG under Assets/<rel>, creating folders as needed.
    void save(const Image& img, const std::string& rel);
};

// The palette every picture draws from.
namespace pal {
inline const Col ink = rgb(44, 52, 68);        // outlines, icon strokes
inline const Col inkSoft = rgb(96, 106, 124);  // secondary strokes
inline const Col bodyTop = rgb(255, 255, 255); // gate body, top of the gradient
inline const Col bodyBottom = rgb(229, 235, 243);
inline const Col trace = rgb(206, 214, 226); // inner wiring of the frames
inline const Col shadow = rgb(24, 34, 56, 0.28f);
inline const Col accent = rgb(247, 166, 30); // interactive gates
inline const Col accentDark = rgb(196, 112, 10);
inline const Col accentBodyTop = rgb(255, 251, 238);
inline const Col accentBodyBottom = rgb(252, 235, 196);
inline const Col blue = rgb(30, 80, 230);      // current 1
inline const Col red = rgb(255, 0, 0);         // current 2
inline const Col green = rgb(0, 255, 0);       // current 3
inline const Col redSoft = rgb(226, 62, 52);   // warnings, bombs
inline const Col greenSoft = rgb(38, 170, 84); // success
inline const Col boardBg = rgb(236, 239, 243);
inline const Col white = rgb(255, 255, 255);
inline const Col gold = rgb(255, 196, 40);
} // namespace pal

void makeFrames(Ctx& ctx);
void makeIcons(Ctx& ctx);
void makeAnims(Ctx& ctx);
void makeMisc(Ctx& ctx);
void makeFonts(Ctx& ctx);
void makeAudio(Ctx& ctx);
// Not part of the assets: a sample board made from the files already written.
void makePreview(Ctx& ctx, const std::filesystem::path& out);
// Not part of the assets either: the desktop icon at the usual sizes, as
// out/hicolor/NxN/apps/wirl.png.
void makeAppIcons(const std::filesystem::path& out);

} // namespace ag
