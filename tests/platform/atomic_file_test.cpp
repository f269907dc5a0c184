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

// A file that is a symbolic link (a settings file linked to a dotfile) is
// written through: the file it leads to gets the content, in its own folder,
// and the link stays a link. What the link leads to must be a regular file
// or nothing yet: a folder, a device, a process's open file (/dev/stdout
// leads into /proc) or a loop is refused and left as it was.
TEST(WriteFileAtomic, WritesThroughLinksAndRefusesWhatIsNoFile) {
    struct Case {
        const char* what;
        const char* link;   // where "link" points (relative to the folder)
        const char* lands;  // the file that gets the content; empty: refused
        const char* reason; // part of the refusal
    };
    const Case cases[] = {
        {"a file elsewhere", "dots/.wirlrc", "dots/.wirlrc", ""},
        {"a chain of links", "chain", "dots/.wirlrc", ""},
        {"a file not made yet", "dots/fresh", "dots/fresh", ""},
        {"a folder", "dots", "", "dots, a folder, not a file"},
        {"a device", "/dev/null", "", "leads to /dev/null, which is not a regular file"},
        {"a process's output", "/proc/self/fd/1", "",
         "leads to /proc/self/fd/1, which is not a regular file"},
        {"itself", "link", "", "loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        fs::create_directories(folder / "dots");
        writeFile(folder / "dots" / ".wirlrc", "old");
        fs::create_symlink("dots/.wirlrc", folder / "chain");
        fs::create_symlink(c.link, folder / "link");
        std::string error;
        const bool written = writeFileAtomic(folder / "link", "new", &error);
        EXPECT_EQ(written, *c.lands != 0) << error;
        EXPECT_TRUE(fs::is_symlink(folder / "link")) << "the link stays";
        EXPECT_EQ(fs::read_symlink(folder / "link"), fs::path(c.link));
        if (*c.lands) {
            EXPECT_EQ(readFile(folder / c.lands), "new");
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_EQ(readFile(folder / "dots" / ".wirlrc"), "old");
        }
        EXPECT_EQ(folderEntries(folder.path()), (std::vector<std::string>{"chain", "dots", "link"}));
        for (const std::string& name : folderEntries(folder / "dots"))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

// A file that is there keeps its permissions: a private file stays private.
TEST(WriteFileAtomic, KeepsThePermissionsOfTheFileItReplaces) {
    TempFolder folder;
    const fs::path file = folder / "private.txt";
    writeFile(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomic(file, "new"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file), "new");
}

TEST(ReadWholeFile, MissingFileIsNothing) {
    TempFolder folder;
    EXPECT_FALSE(readWholeFile(folder / "nope").has_value());
}

} // namespace
