// The shipped textures, fonts, shaders and sounds: present, readable and
// shaped the way the drawing code uses them.
#include "res/TextureRecord.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#ifdef WIRL_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace wirl {
namespace {

namespace fs = std::filesystem;
// Asset root is fixed at build time by the WIRL_ASSETS_ROOT macro.
const fs::path kRoot = WIRL_ASSETS_ROOT;

bool startsWith(const std::string& s, const char* p) {
    // rfind starting at position 0 can only match at the start, so this is a prefix test.
    return s.rfind(p, 0) == 0;
}

// The pixel size a frame must have: frames are drawn 1:1 at the size of the
// segments that use them.
sf::Vector2u frameSize(const std::string& file) {
    // The fat rectangle is checked before the general "rect" prefix; otherwise it would get
    // 200×400 instead of 260×400.
    if (file == "rect3in1out_fat.png") return {260, 400};
    if (file == "maze.png") return {800, 800};
    if (file == "cablecurvedoff.png") return {100, 100};
    if (startsWith(file, "rect")) return {200, 400};
    return {200, 200}; // square* and circle*
}

// Frame textures must match frameSize, and listed animation sheets must match frame size times
// columns and rows (for example 960·4 by 540·8 is 3840×4320). Any other texture only has to load.
// Each file is capped at 1536 KiB, which is 1,572,864 bytes.
TEST(AssetTextures, EveryTextureOfBothSetsLoadsAtItsDrawnSize) {
    // Sheets: frame size times columns and rows, as the animations cut them.
    const std::map<std::string, sf::Vector2u> sheets = {
        {"bombexplosionsheet.png", {200 * 10, 200 * 3}}, {"explosionsmokeanim.png", {600 * 10, 338 * 1}},
        {"targetfinishanim.png", {600 * 4, 338 * 8}},    {"targetlevelstartanim.png", {960 * 4, 540 * 8}},
        {"inputswitchanim.png", {200 * 5, 200 * 3}},     {"outputswitchanim.png", {200 * 5, 200 * 3}},
        {"flipswitchanim.png", {200 * 5, 200 * 3}},
    };
    for (const auto* specs : {&frameTextureSpecs(), &iconTextureSpecs()})
        for (const TextureSpec& spec : *specs) {
            const fs::path path = texturePath(kRoot, spec.folderKind, spec.file);
            sf::Image img;
            ASSERT_TRUE(img.loadFromFile(path.string())) << path;
            const std::string file = spec.file;
            // The straight cable's width is not fixed; its shape is checked in the cable test
            // below.
            if (spec.folderKind == FolderFrames && file != "cablestraightoff.png") {
                EXPECT_EQ(img.getSize(), frameSize(file)) << file;
            } else if (spec.folderKind == FolderAnim && sheets.count(file)) {
                EXPECT_EQ(img.getSize(), sheets.at(file)) << file;
            }
            EXPECT_LE(fs::file_size(path), 1536u * 1024u) << file;
        }
    sf::Image splash;
    // The splash logo is not in either spec list, so it is loaded by its own path.
    EXPECT_TRUE(splash.loadFromFile((kRoot / "Assets/styles/global/welcomelogo.png").string()));
}

TEST(AssetTextures, CablesTakeTheirColourExactlyFromTheTint) {
    // Straight: 18 px high, rows 1..16 pure opaque white, tiling seamlessly.
    sf::Image straight;
    // Rows 0 and 17 may fade out, but any fully opaque pixel anywhere must be pure white, so the
    // tint alone sets the colour.
    ASSERT_TRUE(straight.loadFromFile(texturePath(kRoot, FolderFrames, "cablestraightoff.png").string()));
    ASSERT_EQ(straight.getSize().y, 18u);
    const unsigned w = straight.getSize().x;
    for (unsigned y = 0; y < 18; ++y) {
        for (unsigned x = 0; x < w; ++x) {
            const sf::Color c = straight.getPixel(x, y);
            if (y >= 1 && y <= 16) {
                EXPECT_EQ(c, sf::Color::White) << x << "," << y;
            }
            if (c.a == 255) {
                EXPECT_EQ(c, sf::Color::White) << x << "," << y;
            }
        }
        // Matching first and last columns in every row let copies placed end to end join without a
        // seam.
        EXPECT_EQ(straight.getPixel(0, y), straight.getPixel(w - 1, y)) << "row " << y;
    }
    // Corner: an opaque white band around the top-left, radius 82..100 in the
    // middle of the bend; toward the ends its inner edge meets the straight
    // cables' (87.8), so radius 88.5..98.5 is covered all along.
    sf::Image corner;
    ASSERT_TRUE(corner.loadFromFile(texturePath(kRoot, FolderFrames, "cablecurvedoff.png").string()));
    for (unsigned y = 0; y < 100; ++y)
        for (unsigned x = 0; x < 100; ++x) {
            // Radius and angle are measured from the texture's top-left corner to each pixel's
            // centre, and 57.2958 converts radians to degrees. For example, pixel (65,65) has r ≈
            // 92.6 at 45°, so it must be white. Pixel (0,90) has r ≈ 90.5 at about 0.3°, which is
            // past 88.5 and so must be white too.
            const float r = std::hypot(x + 0.5f, y + 0.5f);
            const float deg = std::atan2(y + 0.5f, x + 0.5f) * 57.2958f;
            const bool middle = deg > 40.f && deg < 50.f;
            const sf::Color c = corner.getPixel(x, y);
            if (r > (middle ? 83.f : 88.5f) && r < 98.5f) {
                EXPECT_EQ(c, sf::Color::White) << x << "," << y;
            }
            // The margins between the required band and these limits (80.5..83 or 88.5 inside,
            // 98.5..101.5 outside) are left unchecked, so edge pixels may be partly transparent.
            if (r < 80.5f || r > 101.5f) {
                EXPECT_EQ(c.a, 0) << x << "," << y;
            }
        }
}

TEST(AssetTextures, FramesAreOpenWhereTheNodesSitAndSolidInTheMiddle) {
    // Node dots are drawn 10 px inside the edge; the frame keeps a hole there
    // so the dot and the cable end show. Lock lights sit below windows.
    struct Case {
        const char* file;
        std::vector<sf::Vector2u> open;
        sf::Vector2u solid;
    };
    const std::vector<Case> cases = {
        {"rect2in1out.png", {{10, 100}, {10, 300}, {190, 200}}, {100, 330}},
        {"rect1in3out.png", {{10, 200}, {190, 100}, {190, 200}, {190, 300}}, {100, 30}},
        {"rect1in2out_ifelse.png", {{10, 200}, {190, 100}, {190, 300}}, {100, 40}},
        {"rect3in1out_fat.png",
         {{10, 100}, {10, 200}, {10, 300}, {250, 200}, {100, 100}, {100, 300}, {200, 200}},
         {40, 30}},
        {"rect3in3out.png", {{10, 10}, {10, 30}, {10, 50}, {190, 10}, {190, 30}, {190, 50}}, {100, 300}},
        {"square1in3out_allsides.png", {{10, 100}, {190, 100}, {100, 10}, {100, 190}}, {50, 150}},
        {"square2in1out.png", {{10, 100}, {190, 100}, {100, 10}}, {50, 150}},
        {"circle0in1out.png", {{190, 100}}, {100, 100}},
        {"maze.png", {{10, 80}, {790, 720}, {110, 790}, {200, 790}, {290, 790}}, {400, 400}},
    };
    // Each listed hole point must be fully transparent and the solid point fully opaque; no other
    // pixel is checked.
    for (const Case& c : cases) {
        sf::Image img;
        ASSERT_TRUE(img.loadFromFile(texturePath(kRoot, FolderFrames, c.file).string())) << c.file;
        for (const sf::Vector2u& p : c.open)
            EXPECT_EQ(img.getPixel(p.x, p.y).a, 0) << c.file << " " << p.x << "," << p.y;
        EXPECT_EQ(img.getPixel(c.solid.x, c.solid.y).a, 255) << c.file;
    }
}

TEST(AssetFonts, BothFontsHaveTheGermanLettersAndTheirLicence) {
    // Licence files are checked even when FreeType is absent, before the test is skipped.
    for (const char* name : {"anke", "penna"})
        EXPECT_GT(fs::file_size(kRoot / "Assets/fonts" / (std::string(name) + ".LICENSE.txt")), 0u) << name;
#ifdef WIRL_HAVE_FREETYPE
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    for (const char* name : {"anke", "penna"}) {
        const fs::path font = kRoot / "Assets/fonts" / (std::string(name) + ".otf");
        FT_Face face;
        ASSERT_EQ(FT_New_Face(lib, font.string().c_str(), 0, &face), 0) << font;
        // FT_Get_Char_Index returns 0 for a code point the font has no glyph for, so every listed
        // code point must map to a glyph.
        for (FT_ULong cp : {0xE4ul, 0xF6ul, 0xFCul, 0xC4ul, 0xD6ul, 0xDCul, 0xDFul, 0x41ul, 0x7Aul})
            EXPECT_NE(FT_Get_Char_Index(face, cp), 0u) << name << " U+" << std::hex << cp;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
#else
    GTEST_SKIP() << "FreeType headers not installed: character maps not checked";
#endif
}

TEST(AssetSounds, EveryEffectDecodesAndTheMusicIsElevenShortLoops) {
    const fs::path ui = kRoot / "Assets/Audio/UI";
    // Each UI effect must open, hold at least one sample and last under 3 seconds.
    for (const char* name :
         {"ResponsiveClick.wav", "UnresponsiveClick.wav", "MazeMovement.wav", "MazeMovementDenied.wav",
          "SegmentSelectionEntrySwitch.wav", "LevelStartTone.wav", "switch.wav", "WinSound.wav", "Spark1.wav",
          "Spark2.wav", "Spark3.wav", "Explosion1.wav"}) {
        sf::InputSoundFile in;
        ASSERT_TRUE(in.openFromFile((ui / name).string())) << name;
        EXPECT_GT(in.getSampleCount(), 0u) << name;
        EXPECT_LT(in.getDuration().asSeconds(), 3.f) << name;
    }
    int songs = 0;
    for (const auto& entry : fs::directory_iterator(kRoot / "Assets/Audio/Songs")) {
        // Only .ogg files count as songs; there must be exactly 11, each lasting 30 to 60 seconds.
        if (entry.path().extension() != ".ogg") continue;
        ++songs;
        sf::InputSoundFile in;
        ASSERT_TRUE(in.openFromFile(entry.path().string())) << entry.path();
        EXPECT_GE(in.getDuration().asSeconds(), 30.f) << entry.path();
        EXPECT_LE(in.getDuration().asSeconds(), 60.f) << entry.path();
    }
    EXPECT_EQ(songs, 11);
}

} // namespace
} // namespace wirl
