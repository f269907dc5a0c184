// The shipped shaders compile and paint what the drawing code relies on.
// Needs a display (run under Xvfb).
#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
// Every asset path below is built from the root the build passes in as WIRL_ASSETS_ROOT.
const fs::path kRoot = WIRL_ASSETS_ROOT;

// Joins a shader file name onto the shipped shader folder, e.g. "circle.frag" gives
// kRoot/Assets/shader/circle.frag.
fs::path shader(const char* name) {
    return kRoot / "Assets/shader" / name;
}

// Draws `sprite` through `sh` onto a transparent target of its size.
sf::Image render(const sf::Sprite& sprite, const sf::Shader& sh) {
    // The target is sized from the sprite's global bounds, so for an untransformed sprite the
    // image is the texture's size and its pixel coordinates match the texture's.
    const sf::FloatRect b = sprite.getGlobalBounds();
    sf::RenderTexture rt;
    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void, and this helper returns the image.
    EXPECT_TRUE(rt.create(static_cast<unsigned>(b.width), static_cast<unsigned>(b.height)));
    rt.clear(sf::Color::Transparent);
    sf::RenderStates st;
    st.shader = &sh;
    st.blendMode = sf::BlendNone; // keep the shader's own alpha
    rt.draw(sprite, st);
    // display() finishes drawing into the texture; reading it back without this call would not be
    // guaranteed to see the draw.
    rt.display();
    return rt.getTexture().copyToImage();
}

class Shaders : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp stops every test body from running on a machine without shader support
        // instead of failing them.
        if (!sf::Shader::isAvailable()) GTEST_SKIP() << "no shader support";
    }
};

// Only checks that each file loads and compiles as a fragment shader; the name is streamed into
// the failure message to tell which one failed.
TEST_F(Shaders, EveryShaderCompiles) {
    for (const char* name : {"bloom.frag", "circle.frag", "line.frag", "linear_horiz.fs", "linear_vert.fs",
                             "invert.frag", "whiteShader.frag"}) {
        sf::Shader sh;
        EXPECT_TRUE(sh.loadFromFile(shader(name).string(), sf::Shader::Fragment)) << name;
    }
}

TEST_F(Shaders, CornerCableBandComesOutInExactlyTheCableColour) {
    sf::Texture tex;
    ASSERT_TRUE(tex.loadFromFile((kRoot / "Assets/styles/bright/Frames/cablecurvedoff.png").string()));
    sf::Shader sh;
    ASSERT_TRUE(sh.loadFromFile(shader("circle.frag").string(), sf::Shader::Fragment));
    sh.setUniform("tex0", sf::Shader::CurrentTexture);
    sh.setUniform("border", 0.075f);
    sh.setUniform("circle_radius", 0.83333f);
    sh.setUniform("circle_center", sf::Glsl::Vec2(0.f, 0.f));
    // Checked with a bright colour and with the dark (23, 23, 23) that Cable::colourFor gives for
    // no current in the cable tests.
    for (const sf::Color want : {sf::Color(235, 79, 51), sf::Color(23, 23, 23)}) {
        sh.setUniform("circle_color_v3", sf::Glsl::Vec3(want.r / 255.f, want.g / 255.f, want.b / 255.f));
        sf::Sprite sprite(tex);
        // The expected pixel is exactly `want` at full alpha, even though the sprite colour is set
        // as well.
        sprite.setColor(want); // the cable sets its sprite colour too
        const sf::Image out = render(sprite, sh);
        // Middle of the band (radius 91) on the diagonal and at both ends.
        for (const sf::Vector2u p : {sf::Vector2u(64, 64), sf::Vector2u(4, 90), sf::Vector2u(90, 4)}) {
            EXPECT_EQ(out.getPixel(p.x, p.y), sf::Color(want.r, want.g, want.b, 255)) << p.x << "," << p.y;
        }
        // With the centre at (0, 0), pixel (30, 30) lies about 42 away and (99, 99) about 140,
        // both off the band near 91, so both must stay fully transparent.
        EXPECT_EQ(out.getPixel(30, 30).a, 0);
        EXPECT_EQ(out.getPixel(99, 99).a, 0);
    }
}

TEST_F(Shaders, PaletteShaderShowsWhiteSilhouettesWhenInvertedWhateverTheSetter) {
    sf::Texture tex;
    ASSERT_TRUE(tex.loadFromFile((kRoot / "Assets/styles/bright/Icons/bomb.png").string()));
    sf::Shader sh;
    ASSERT_TRUE(sh.loadFromFile(shader("whiteShader.frag").string(), sf::Shader::Fragment));
    sh.setUniform("texture", sf::Shader::CurrentTexture);
    const sf::Sprite sprite(tex);
    const sf::Vector2u body(58, 74); // inside the dark bomb body
    // Preconditions on the asset: the chosen pixel must be opaque and dark, so that coming out
    // white is a real change.
    const sf::Color drawn = tex.copyToImage().getPixel(body.x, body.y);
    ASSERT_EQ(drawn.a, 255);
    ASSERT_LT(drawn.r, 100);

    // setUniform has separate float and bool overloads; both forms of each value are tried so the
    // result does not depend on which one the drawing code calls.
    sh.setUniform("invert", 1.f);
    EXPECT_EQ(render(sprite, sh).getPixel(body.x, body.y), sf::Color::White);
    sh.setUniform("invert", true);
    EXPECT_EQ(render(sprite, sh).getPixel(body.x, body.y), sf::Color::White);
    sh.setUniform("invert", 0.f);
    EXPECT_EQ(render(sprite, sh).getPixel(body.x, body.y), drawn);
    sh.setUniform("invert", false);
    EXPECT_EQ(render(sprite, sh).getPixel(body.x, body.y), drawn);
    // Corner (2, 2) of the icon must stay transparent; with BlendNone the target keeps whatever
    // alpha the shader writes.
    EXPECT_EQ(render(sprite, sh).getPixel(2, 2).a, 0);
}

TEST_F(Shaders, GlowFadesWithTheDistanceFromThePointer) {
    sf::Image white;
    white.create(200, 200, sf::Color::White);
    sf::Texture tex;
    ASSERT_TRUE(tex.loadFromImage(white));
    sf::Shader sh;
    ASSERT_TRUE(sh.loadFromFile(shader("bloom.frag").string(), sf::Shader::Fragment));
    sh.setUniform("texture", sf::Shader::CurrentTexture);
    sh.setUniform("mX", 50.f);
    sh.setUniform("mY", 100.f); // y counted from the bottom of the target
    sh.setUniform("fallOff", 80.f);
    sh.setUniform("fallOffPower", 0.8f);
    const sf::Image out = render(sf::Sprite(tex), sh);
    // The pointer is at (50, 100): x 90 is 40 away, inside fallOff 80; x 180 is 130 away, beyond
    // it, so its alpha must be 0. Row 100 is the middle of the 200-high target, so counting y from
    // the top or the bottom gives nearly the same row.
    const sf::Uint8 near = out.getPixel(50, 100).a, mid = out.getPixel(90, 100).a,
                    far = out.getPixel(180, 100).a;
    EXPECT_GT(near, 200);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, near);
    EXPECT_EQ(far, 0);
}

TEST_F(Shaders, InvertTurnsThePlainBarColourAround) {
    sf::Shader sh;
    ASSERT_TRUE(sh.loadFromFile(shader("invert.frag").string(), sf::Shader::Fragment));
    sf::RenderTexture rt;
    ASSERT_TRUE(rt.create(20, 20));
    rt.clear(sf::Color::Transparent);
    sf::RectangleShape bar({20.f, 20.f});
    bar.setFillColor(sf::Color(13, 13, 13));
    // The bar's fill is opaque, so the default alpha blend leaves the shader's colour as it is.
    rt.draw(bar, &sh);
    rt.display();
    // 242 = 255 − 13 on each channel, with alpha left at 255.
    EXPECT_EQ(rt.getTexture().copyToImage().getPixel(10, 10), sf::Color(242, 242, 242));
}

} // namespace
