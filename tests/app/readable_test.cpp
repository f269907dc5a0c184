// What the game says about a level while it is played: its chapter and its
// challenges.
#include "AppFixture.h"
#include "app/Catalogue.h"
#include "app/Challenges.h"

#include <gtest/gtest.h>

#include <set>

using namespace wirl;
using namespace wirl::apptest;
namespace fs = std::filesystem;

// Every official level has a chapter, each chapter is one run of levels, and
// the chapters come in the order they are played.
TEST(Chapters, EveryOfficialLevelHasItsChapter) {
    const fs::path folder = WIRL_OFFICIAL_FOLDER;
    const auto entries = readCatalogue(folder, folder.filename().string());
    ASSERT_TRUE(entries.has_value());
    ASSERT_GT(entries->size(), 30u);
    std::vector<std::string> runs;
    for (const CatalogueEntry& e : *entries) {
        EXPECT_FALSE(e.chapter.empty()) << e.name << " has no chapter";
        if (runs.empty() || runs.back() != e.chapter) runs.push_back(e.chapter);
    }
    EXPECT_EQ(std::set<std::string>(runs.begin(), runs.end()).size(), runs.size())
        << "a chapter comes back after another";
    const std::vector<std::string> first = {"Current",      "Memory and Time", "Over the Air",
                                            "Puzzle Gates", "Puzzles",         "Circuits"};
    ASSERT_GE(runs.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(runs.begin(), runs.begin() + 6), first);
    EXPECT_EQ(entries->front().name, "First Light");
    EXPECT_EQ(entries->front().chapter, "Current");
}

// A playlist without a chapters file has none; a broken line is left out
// and the others still count; a name the playlist lacks changes nothing.
TEST(Chapters, MissingFileAndBrokenLines) {
    const fs::path dir = uniqueTempFolder("wirl_chapters_");
    writeFile(dir / "P.playlist", "a\nb\nc\n");
    auto entries = readCatalogue(dir, "P");
    ASSERT_TRUE(entries.has_value());
    for (const CatalogueEntry& e : *entries) EXPECT_EQ(e.chapter, "") << e.name;

    writeFile(dir / "P.chapters",
              "# level\tchapter\na\tOne\nb without a tab\n\tno name\nc\tTwo\nzz\tThree\n");
    entries = readCatalogue(dir, "P");
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].chapter, "One");
    EXPECT_EQ((*entries)[1].chapter, "");
    EXPECT_EQ((*entries)[2].chapter, "Two");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(Challenges, LineShowsEachLimitWithTheCountSoFar) {
    StatsView s;
    s.clicks = 3;
    s.clickLimit = 30;
    s.attempts = 1;
    s.attemptLimit = 2;
    s.seconds = 12.9f;
    s.timeLimit = 50.f;
    EXPECT_EQ(challengeLine(s, {}), "Challenges: clicks 3/30 | attempts 1/2 | time 0:12/0:50");
    // Past a limit a count is marked; at the limit it is not yet.
    s.clicks = 30;
    s.attempts = 3;
    s.seconds = 75.f;
    s.timeLimit = 65.f;
    const auto parts = challengeParts(s, {"H", "k", "a", "t"});
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].text, "k 30/30");
    EXPECT_FALSE(parts[0].over);
    EXPECT_EQ(parts[1].text, "a 3/2");
    EXPECT_TRUE(parts[1].over);
    EXPECT_EQ(parts[2].text, "t 1:15/1:05");
    EXPECT_TRUE(parts[2].over);
}

TEST(Challenges, ClockText) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.f, "0:00"},     {9.99f, "0:09"}, {60.f, "1:00"},
                 {3599.f, "59:59"}, {-4.f, "0:00"},  {1e30f, "16666666666:40"}};
    for (const auto& c : cases) EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
}
