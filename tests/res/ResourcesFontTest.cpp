/*
 * Tests Resources without a window. Folders are derived from the root, lookups find nothing before
 * loading, and loadFonts skips font files that are missing or unreadable while loading the rest. A
 * system font copied under a game font's name stands in for real assets; the test is skipped when
 * no candidate exists.
 */
#include "TempAssets.h"
#include "res/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace wirl {
namespace {

// Any font file of the system will do; the game's own fonts may not exist yet.
std::optional<std::filesystem::path> systemFont() {
    // The first candidate that exists is returned, and nullopt if none does.
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf",
                                  "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf"}) {
        if (std::filesystem::exists(candidate)) return std::filesystem::path(candidate);
    }
    return std::nullopt;
}

TEST(ResourcesHeadless, FoldersFollowTheRoot) {
    // The root need not exist. Each folder is root/Assets/<name>.
    Resources res("/games/wirl");
    EXPECT_EQ(res.root(), std::filesystem::path("/games/wirl"));
    EXPECT_EQ(res.fontFolder(), std::filesystem::path("/games/wirl/Assets/fonts"));
    EXPECT_EQ(res.shaderFolder(), std::filesystem::path("/games/wirl/Assets/shader"));
}

TEST(ResourcesHeadless, NothingIsFoundBeforeLoading) {
    Resources res("/nonexistent");
    EXPECT_EQ(res.findTexture(TextureSet::Frames, 93), nullptr);
    EXPECT_EQ(res.findTexture(TextureSet::Icons, 93), nullptr);
    EXPECT_EQ(res.findShader("bloom.frag"), nullptr);
    EXPECT_EQ(res.findFont("anke.otf"), nullptr);
}

TEST(ResourcesHeadless, MissingFontIsSkippedAndTheOtherLoads) {
    const auto font = systemFont();
    if (!font) GTEST_SKIP() << "no system font to stand in for the game's font";
    test::TempAssets assets;
    // Only anke.otf is provided, so loading penna.otf fails and is skipped without stopping the
    // load.
    assets.copyFile(*font, "Assets/fonts/anke.otf");

    Resources res(assets.root());
    res.loadFonts();
    EXPECT_NE(res.findFont("anke.otf"), nullptr);
    EXPECT_EQ(res.findFont("penna.otf"), nullptr);
    EXPECT_EQ(res.findFont("other.otf"), nullptr);
}

TEST(ResourcesHeadless, UnreadableFontIsSkipped) {
    test::TempAssets assets;
    // The file exists but is not a font, so it is skipped. Nothing else is in the folder, so no
    // font loads.
    assets.writeText("Assets/fonts/penna.otf", "not a font");
    Resources res(assets.root());
    res.loadFonts();
    EXPECT_EQ(res.findFont("penna.otf"), nullptr);
    EXPECT_EQ(res.findFont("anke.otf"), nullptr);
}

} // namespace
} // namespace wirl
