/*
 * Tests ImagePreload. start queues the listed files that exist for decoding on a given number of
 * worker threads. take hands a decoded image over once and only for a listed file, pending counts
 * queued files not yet taken, and finish drops everything. The fixture calls finish on
 * destruction, so no test leaves a preload running into the next.
 */
#include "res/ImagePreload.h"
#include "TempAssets.h"

#include <gtest/gtest.h>

#include <fstream>

namespace wirl {
namespace {

struct ImagePreloadTest : ::testing::Test {
    test::TempAssets assets;
    // finish runs even when an assertion ends the test early.
    ~ImagePreloadTest() override { ImagePreload::finish(); }
    std::filesystem::path file(const std::string& name) const { return assets.root() / name; }
};

TEST_F(ImagePreloadTest, EveryFileIsHandedOverOnceWithItsOwnPixels) {
    // More files than workers, so some are decoded by the taking thread.
    std::vector<std::filesystem::path> files;
    for (unsigned i = 1; i <= 12; ++i) {
        assets.writePng("f" + std::to_string(i) + ".png", i, 2 * i);
        files.push_back(file("f" + std::to_string(i) + ".png"));
    }
    ImagePreload::start(files, 2);
    EXPECT_EQ(ImagePreload::pending(), 12u);
    // Files are taken in reverse order of listing, so some are not decoded yet and must be decoded
    // by the calling thread. The corner pixel checks the image's own size and the colour that
    // writePng fills.
    for (unsigned i = 12; i >= 1; --i) {
        const auto image = ImagePreload::take(file("f" + std::to_string(i) + ".png"));
        ASSERT_NE(image, nullptr) << i;
        EXPECT_EQ(image->getSize(), sf::Vector2u(i, 2 * i));
        EXPECT_EQ(image->getPixel(i - 1, 2 * i - 1), sf::Color(30, 80, 230));
    }
    EXPECT_EQ(ImagePreload::pending(), 0u);
    EXPECT_EQ(ImagePreload::take(file("f3.png")), nullptr) << "handed over twice";
}

TEST_F(ImagePreloadTest, BrokenMissingAndUnlistedFilesGiveNothing) {
    assets.writePng("good.png", 3, 3);
    assets.writeText("broken.png", "not an image");
    assets.writePng("unlisted.png", 3, 3);
    ImagePreload::start({file("good.png"), file("broken.png"), file("missing.png")}, 1);
    // The broken file still counts, since only a missing file is left out of the queue; its take
    // gives nullptr because decoding fails.
    EXPECT_EQ(ImagePreload::pending(), 2u) << "a missing file is not queued";
    EXPECT_EQ(ImagePreload::take(file("broken.png")), nullptr);
    EXPECT_EQ(ImagePreload::take(file("missing.png")), nullptr);
    EXPECT_EQ(ImagePreload::take(file("unlisted.png")), nullptr);
    EXPECT_NE(ImagePreload::take(file("good.png")), nullptr);
}

TEST_F(ImagePreloadTest, FinishDropsWhatWasNotTakenAndANewStartReplacesTheOld) {
    assets.writePng("a.png", 2, 2);
    assets.writePng("b.png", 4, 4);
    ImagePreload::start({file("a.png"), file("b.png")});
    ImagePreload::finish();
    EXPECT_EQ(ImagePreload::pending(), 0u);
    EXPECT_EQ(ImagePreload::take(file("a.png")), nullptr);

    ImagePreload::start({file("a.png")});
    // The second start drops the first queue, so a.png is no longer available.
    ImagePreload::start({file("b.png")});
    EXPECT_EQ(ImagePreload::take(file("a.png")), nullptr);
    ASSERT_NE(ImagePreload::take(file("b.png")), nullptr);
}

} // namespace
} // namespace wirl
