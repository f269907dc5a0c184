/*
 * Tests that load texture records from PNG files written into a temporary asset tree, then check
 * which records load, their sizes and flags, and how lookups by id behave. Each test writes only
 * the files it needs under Assets/styles/bright, so every other record stays unloaded and a lookup
 * for it returns null. One test starts the image preload before loading and checks that loading
 * uses up every pending image. The last test drives Resources, which loads the frame set, the icon
 * set and the shaders, and replaces the sets when loaded again.
 */
#include "TempAssets.h"
#include "res/ImagePreload.h"
#include "res/Resources.h"
#include "res/TextureRecord.h"

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace wirl {
namespace {

// Maps a null texture to a 0x0 size, so a size check on a missing texture fails as a plain
// mismatch rather than dereferencing null.
sf::Vector2u sizeOf(const sf::Texture* texture) {
    return texture ? texture->getSize() : sf::Vector2u(0, 0);
}

TEST(TextureRecords, MissingFilesLeaveOnlyTheirOwnRecordsUnloaded) {
    test::TempAssets assets;
    assets.writePng("Assets/styles/bright/Frames/circle.png", 2, 3);
    assets.writePng("Assets/styles/bright/Frames/cablestraightoff.png", 4, 4);
    assets.writePng("Assets/styles/bright/Anim/clickspritesheet.png", 5, 5);
    assets.writePng("Assets/styles/bright/Misc/cursor_normal.png", 6, 6);

    TextureRecordSet set;
    loadGeneralTextures(set, assets.root());
    // There is one record per spec, loaded or not, in spec order, so a missing file neither
    // shrinks the set nor shifts the indices.
    ASSERT_EQ(set.size(), frameTextureSpecs().size());
    for (std::size_t i = 0; i < set.size(); ++i) {
        EXPECT_EQ(set[i]->textureId, frameTextureSpecs()[i].id);
        // In the frame set, ids 93, 91, 41 and 64 are circle.png, cablestraightoff.png,
        // clickspritesheet.png and cursor_normal.png, the four files written above; every other
        // record must stay unloaded.
        const bool present = set[i]->textureId == 93 || set[i]->textureId == 91 || set[i]->textureId == 41 ||
                             set[i]->textureId == 64;
        EXPECT_EQ(set[i]->loaded, present) << "id " << set[i]->textureId;
    }

    EXPECT_EQ(sizeOf(findTexture(set, 93)), sf::Vector2u(2, 3));
    EXPECT_EQ(sizeOf(findTexture(set, 41)), sf::Vector2u(5, 5));
    EXPECT_EQ(sizeOf(findTexture(set, 64)), sf::Vector2u(6, 6));
    // Id 94 (circle0in1out.png) has a spec but no file, and 105 has no spec at all, so both give
    // null.
    EXPECT_EQ(findTexture(set, 94), nullptr);
    EXPECT_EQ(findTexture(set, 105), nullptr);

    const sf::Texture* cable = findTexture(set, 91);
    ASSERT_NE(cable, nullptr);
    // Id 91 is the only repeated frame; its 4x4 size is not checked, only its flags.
    EXPECT_TRUE(cable->isRepeated());
    EXPECT_TRUE(cable->isSmooth());
    // A frame that is not repeated is still smoothed.
    EXPECT_FALSE(findTexture(set, 93)->isRepeated());
    EXPECT_TRUE(findTexture(set, 93)->isSmooth());
}

TEST(TextureRecords, PreloadedImagesBecomeTheSameTextures) {
    test::TempAssets assets;
    assets.writePng("Assets/styles/bright/Frames/circle.png", 2, 3);
    assets.writePng("Assets/styles/bright/Frames/cablestraightoff.png", 4, 4);
    assets.writePng("Assets/styles/bright/Anim/clickspritesheet.png", 5, 5);
    // The test expects three pending images, one for each file written.
    ImagePreload::start(allTextureFiles(assets.root()));
    EXPECT_EQ(ImagePreload::pending(), 3u);

    TextureRecordSet set;
    loadGeneralTextures(set, assets.root());
    // Loading takes each preloaded image instead of reading its file, which brings the pending
    // count to zero.
    EXPECT_EQ(ImagePreload::pending(), 0u) << "every texture came from the preload";
    ImagePreload::finish();
    // The sizes and flags match the direct load above, so a preloaded image yields the same
    // texture.
    EXPECT_EQ(sizeOf(findTexture(set, 93)), sf::Vector2u(2, 3));
    EXPECT_EQ(sizeOf(findTexture(set, 41)), sf::Vector2u(5, 5));
    ASSERT_NE(findTexture(set, 91), nullptr);
    EXPECT_TRUE(findTexture(set, 91)->isRepeated());
    EXPECT_TRUE(findTexture(set, 91)->isSmooth());
    EXPECT_EQ(findTexture(set, 94), nullptr);
}

TEST(TextureRecords, FirstLoadedRecordWithTheIdWins) {
    test::TempAssets assets;
    assets.writePng("Assets/styles/bright/Misc/a.png", 2, 2);
    assets.writePng("Assets/styles/bright/Misc/b.png", 4, 4);
    assets.writePng("Assets/styles/bright/Misc/other.png", 8, 8);

    TextureRecordSet set;
    set.push_back(std::make_unique<TextureRecord>(6, "other.png", FolderMisc, assets.root()));
    set.push_back(std::make_unique<TextureRecord>(7, "missing.png", FolderMisc, assets.root()));
    // The right file in the wrong folder does not load either.
    set.push_back(std::make_unique<TextureRecord>(7, "a.png", FolderIcons, assets.root()));
    set.push_back(std::make_unique<TextureRecord>(7, "a.png", FolderMisc, assets.root()));
    set.push_back(std::make_unique<TextureRecord>(7, "b.png", FolderMisc, assets.root()));

    EXPECT_FALSE(set[1]->loaded);
    EXPECT_FALSE(set[2]->loaded);
    // findTexture returns the first loaded record with the id: set[1] and set[2] failed to load,
    // so set[3] (a.png, 2x2) wins over set[4] (b.png, 4x4).
    EXPECT_EQ(findTexture(set, 7), set[3]->texture.get());
    EXPECT_EQ(sizeOf(findTexture(set, 7)), sf::Vector2u(2, 2));
    EXPECT_EQ(sizeOf(findTexture(set, 6)), sf::Vector2u(8, 8));
    EXPECT_EQ(findTexture(set, 8), nullptr);
}

TEST(TextureRecords, FrameFormLoadsFromFramesFolder) {
    test::TempAssets assets;
    assets.writePng("Assets/styles/bright/Frames/rect.png", 3, 3);
    // This constructor form takes a repeat flag instead of a folder kind and reads from the Frames
    // folder.
    TextureRecord plain(98, "rect.png", false, assets.root());
    TextureRecord repeated(98, "rect.png", true, assets.root());
    ASSERT_TRUE(plain.loaded);
    ASSERT_TRUE(repeated.loaded);
    EXPECT_FALSE(plain.texture->isRepeated());
    EXPECT_TRUE(repeated.texture->isRepeated());
}

// A minimal fragment shader that can compile; invert.frag gets text that cannot.
const char* kShader = "uniform sampler2D texture;\n"
                      "void main() { gl_FragColor = texture2D(texture, gl_TexCoord[0].xy) * gl_Color; }\n";

TEST(Resources, LoadsBothSetsAndTheShadersThatCompile) {
    test::TempAssets assets;
    assets.writePng("Assets/styles/bright/Frames/circle.png", 3, 3);
    assets.writePng("Assets/styles/bright/Icons/off.png", 5, 5);
    assets.writePng("Assets/styles/bright/Icons/and.png", 7, 7);
    assets.writeText("Assets/shader/bloom.frag", kShader);
    assets.writeText("Assets/shader/invert.frag", "this is not GLSL");

    Resources res(assets.root());
    res.loadGraphics();
    EXPECT_EQ(res.frameSet.size(), frameTextureSpecs().size());
    EXPECT_EQ(res.iconSet.size(), iconTextureSpecs().size());
    // Id 93 is circle.png in the frame set but off.png in the icon set, so the same id gives the
    // 3x3 and the 5x5 texture.
    EXPECT_EQ(sizeOf(res.findTexture(TextureSet::Frames, 93)), sf::Vector2u(3, 3));
    EXPECT_EQ(sizeOf(res.findTexture(TextureSet::Icons, 93)), sf::Vector2u(5, 5));
    EXPECT_EQ(sizeOf(res.findTexture(TextureSet::Icons, 2)), sf::Vector2u(7, 7));
    EXPECT_EQ(res.findTexture(TextureSet::Frames, 2), nullptr);
    EXPECT_EQ(res.findTexture(TextureSet::Icons, 105), nullptr);

    // The compile can succeed only where shaders are available, so this check is guarded; the null
    // checks hold either way, because invert.frag fails to compile and line.frag and unknown.frag
    // were never written.
    if (sf::Shader::isAvailable()) {
        EXPECT_NE(res.findShader("bloom.frag"), nullptr);
    }
    EXPECT_EQ(res.findShader("invert.frag"), nullptr);
    EXPECT_EQ(res.findShader("line.frag"), nullptr);
    EXPECT_EQ(res.findShader("unknown.frag"), nullptr);

    // Loading again replaces the sets rather than appending to them.
    res.loadGraphics();
    EXPECT_EQ(res.frameSet.size(), frameTextureSpecs().size());
    EXPECT_EQ(res.iconSet.size(), iconTextureSpecs().size());
}

} // namespace
} // namespace wirl
