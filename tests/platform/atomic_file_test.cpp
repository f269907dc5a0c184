#include "TempFolder.h"
#include "base/TextFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using wirl::readWholeFile;
using wirl::writeFileAtomic;
using wirl::test::readFile;
using wirl::test::TempFolder;
using wirl::test::writeFile;

namespace {

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const fs::path file = folder / "data.txt";
    writeFile(file, "old content that is longer than the new one");
    const std::string binary("new\0\xff\n", 6);

    ASSERT_TRUE(writeFileAtomic(file, binary));
    EXPECT_EQ(readFile(file), binary);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"data.txt"});

    ASSERT_TRUE(writeFileAtomic(folder / "empty", ""));
    EXPECT_EQ(readWholeFile(folder / "empty"), std::optional<std::string>(""));
}

TEST(WriteFileAtomic, FailureKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(writeFileAtomic(folder / "missing" / "data.txt", "x", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // Renaming over a folder fails after the temporary file was written.
    fs::create_directories(folder / "taken" / "inside");
    error.clear();
    EXPECT_FALSE(writeFileAtomic(folder / "taken", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"taken"});
}

TEST(ReadWholeFile, MissingFileIsNothing) {
    TempFolder folder;
    EXPECT_FALSE(readWholeFile(folder / "nope").has_value());
}

} // namespace
