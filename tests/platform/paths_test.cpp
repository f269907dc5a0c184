/*
 * Tests the path helpers. documentsFolder resolves a Wirl folder under the documents directory
 * named in user-dirs.dirs, falling back to ~/Documents and then the home folder. findAssetsRoot
 * picks the first folder holding an Assets directory in a fixed search order. ensureFolder reports
 * success as a bool, and isSafeName judges a name and can fill in a reason. Tests set HOME and
 * XDG_CONFIG_HOME through ScopedEnv and build their files in a TempFolder, so results depend on
 * the tree each test makes.
 */
#include "TempFolder.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace wirl::platform;
using wirl::test::ScopedEnv;
using wirl::test::TempFolder;
using wirl::test::writeFile;

namespace {

struct DocumentsCase {
    const char* label;
    const char* userDirs; // text of ~/.config/user-dirs.dirs, or null for no file;
                          // "@ROOT@" stands for the test's temporary folder
    bool haveDocuments;   // whether ~/Documents exists
    const char* expected; // the result below "@ROOT@", or relative to the home folder
};

void PrintTo(const DocumentsCase& c, std::ostream* os) {
    *os << c.label;
}

std::string replaceRoot(std::string text, const fs::path& root) {
    // 6 is the length of "@ROOT@"; find is repeated until no marker is left, so every marker in
    // the text is replaced.
    for (std::size_t at; (at = text.find("@ROOT@")) != std::string::npos;) text.replace(at, 6, root.string());
    return text;
}

class DocumentsFolderTest : public testing::TestWithParam<DocumentsCase> {};

TEST_P(DocumentsFolderTest, ResolvesLikeXdgUserDir) {
    const DocumentsCase& c = GetParam();
    TempFolder root;
    const fs::path home = root / "home";
    fs::create_directories(home);
    ScopedEnv setHome("HOME", home.string());
    // With XDG_CONFIG_HOME unset, the lookup uses HOME/.config, which is where the case's file is
    // written.
    ScopedEnv noConfigHome("XDG_CONFIG_HOME", std::nullopt);
    if (c.userDirs) writeFile(home / ".config" / "user-dirs.dirs", replaceRoot(c.userDirs, root.path()));
    if (c.haveDocuments) fs::create_directories(home / "Documents");

    const std::string expected = replaceRoot(c.expected, root.path());
    // An expected value that starts with the temporary root is absolute, as in the Absolute case;
    // any other value is joined below home, so an expected "" means the home folder itself.
    const fs::path base = expected.rfind(root.path().string(), 0) == 0 ? fs::path(expected) : home / expected;
    // lexically_normal makes the comparison independent of how the joined parts spell separators,
    // such as the trailing one left by home / "".
    EXPECT_EQ(documentsFolder(), (base / "Wirl").lexically_normal());
}

const DocumentsCase kDocumentsCases[] = {
    {"NoFileNoDocuments", nullptr, false, ""},
    {"NoFileWithDocuments", nullptr, true, "Documents"},
    {"HomeRelative", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", true, "Dokumente"},
    {"Absolute", "XDG_DOCUMENTS_DIR=\"@ROOT@/elsewhere/docs\"\n", false, "@ROOT@/elsewhere/docs"},
    {"DisabledFallsBackToDocuments", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", true, "Documents"},
    {"DisabledFallsBackToHome", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", false, ""},
    {"RelativeIgnored", "XDG_DOCUMENTS_DIR=\"Docs\"\n", true, "Documents"},
    {"OtherVariableIgnored", "XDG_DOCUMENTS_DIRS=\"$HOME/X\"\nXDG_DOCUMENTSDIR=\"$HOME/Y\"\n", false, ""},
    {"HomePrefixMustEndThere", "XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", true, "Documents"},
    {"CommentsOtherKeysLastWins",
     "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Old\"\n"
     "  XDG_DOCUMENTS_DIR=\"$HOME/My Files\"\n#XDG_DOCUMENTS_DIR=\"$HOME/Commented\"\n",
     true, "My Files"},
    {"ShellEscapes", "XDG_DOCUMENTS_DIR=\"$HOME/say \\\"hi\\\" \\\\ \\$x\"\n", false, "say \"hi\" \\ $x"},
    {"Umlauts", "XDG_DOCUMENTS_DIR=\"$HOME/Eigene Dateien ä\"\n", false, "Eigene Dateien ä"},
    {"BracedHome", "XDG_DOCUMENTS_DIR=\"${HOME}/Braced\"\n", false, "Braced"},
    {"BareWordWithComment", "XDG_DOCUMENTS_DIR=$HOME/Bare # note\n", false, "Bare"},
    {"WindowsLineEnds", "XDG_DOCUMENTS_DIR=\"$HOME/Crlf\"\r\n", false, "Crlf"},
    {"UnclosedQuoteIgnored", "XDG_DOCUMENTS_DIR=\"$HOME/Broken\n", true, "Documents"},
    {"BinaryGarbage", "\x01\xff\xfe\0XDG\x7f=\"\n\n", true, "Documents"},
    {"EmptyFile", "", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, DocumentsFolderTest, testing::ValuesIn(kDocumentsCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The file under XDG_CONFIG_HOME wins over HOME/.config, and $HOME in it still expands to HOME.
TEST(DocumentsFolder, ReadsUserDirsFromXdgConfigHome) {
    TempFolder root;
    ScopedEnv setHome("HOME", (root / "home").string());
    ScopedEnv setConfig("XDG_CONFIG_HOME", (root / "config").string());
    writeFile(root / "home" / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Wrong\"\n");
    writeFile(root / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Right\"\n");
    EXPECT_EQ(documentsFolder(), root / "home" / "Right" / "Wirl");
}

// Without HOME, the home folder comes from the password entry of the current user, so only the
// prefix and the last part are checked.
TEST(DocumentsFolder, WithoutHomeUsesThePasswordDatabase) {
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_dir || !*pw->pw_dir) GTEST_SKIP() << "no password entry";
    ScopedEnv noHome("HOME", std::nullopt);
    const fs::path result = documentsFolder();
    EXPECT_EQ(result.filename(), "Wirl");
    EXPECT_EQ(result.string().rfind(pw->pw_dir, 0), 0u) << result;
}

// documentsFolder only computes the path; it does not create the Docs folder it names.
TEST(DocumentsFolder, CreatesNothing) {
    TempFolder root;
    ScopedEnv setHome("HOME", root.path().string());
    ScopedEnv noConfigHome("XDG_CONFIG_HOME", std::nullopt);
    writeFile(root / ".config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    EXPECT_EQ(documentsFolder(), root / "Docs" / "Wirl");
    EXPECT_FALSE(fs::exists(root / "Docs"));
}

struct AssetsCase {
    const char* label;
    std::vector<const char*> assetFolders; // folders (below the test root) that get an Assets/ folder
    const char* expected;                  // below the test root
};

void PrintTo(const AssetsCase& c, std::ostream* os) {
    *os << c.label;
}

class AssetsRootTest : public testing::TestWithParam<AssetsCase> {};

// The executable sits in root/a/b/c/d/e/bin; the working directory is
// root/cwd; the tree it was built from is root/src.
TEST_P(AssetsRootTest, SearchOrder) {
    const AssetsCase& c = GetParam();
    TempFolder root;
    const fs::path exeDir = root / "a/b/c/d/e/bin";
    fs::create_directories(exeDir);
    fs::create_directories(root / "cwd");
    fs::create_directories(root / "src");
    // The expected root is the first match in this order: the working directory, the executable's
    // folder, then its parents up to four levels, ahead of the source tree. The installed
    // share/games/wirl folder below the executable's parent ranks after the working directory and
    // that parent, and before the source tree.
    for (const char* folder : c.assetFolders) fs::create_directories(root / folder / "Assets");
    EXPECT_EQ(detail::findAssetsRoot(root / "cwd", exeDir, root / "src"), root / c.expected);
}

// From bin, e is one level up and b is four, so a at five is never searched and the source tree
// wins. With no match at all, the result is the working directory.
const AssetsCase kAssetsCases[] = {
    {"WorkingDirectoryFirst", {"cwd", "a/b/c/d/e/bin", "src"}, "cwd"},
    {"BesideTheExecutable", {"a/b/c/d/e/bin", "a", "src"}, "a/b/c/d/e/bin"},
    {"NearestParentWins", {"a/b/c/d", "a/b/c", "src"}, "a/b/c/d"},
    {"FourParentsUp", {"a/b", "src"}, "a/b"},
    {"FiveParentsUpIsTooFar", {"a", "src"}, "src"},
    {"NothingFoundMeansWorkingDirectory", {}, "cwd"},
    {"InstalledDataFolder", {"a/b/c/d/e/share/games/wirl", "src"}, "a/b/c/d/e/share/games/wirl"},
    {"BesideTheExecutableBeforeTheInstalledFolder", {"a/b/c/d/e", "a/b/c/d/e/share/games/wirl"}, "a/b/c/d/e"},
    {"WorkingDirectoryBeforeTheInstalledFolder", {"cwd", "a/b/c/d/e/share/games/wirl"}, "cwd"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AssetsRootTest, testing::ValuesIn(kAssetsCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AssetsRoot, AFileNamedAssetsDoesNotCount) {
    TempFolder root;
    writeFile(root / "cwd" / "Assets", "not a folder");
    fs::create_directories(root / "src" / "Assets");
    // Only a directory named Assets counts, and an executable folder that does not exist just
    // yields no match.
    EXPECT_EQ(detail::findAssetsRoot(root / "cwd", root / "nowhere", root / "src"), root / "src");
}

TEST(AssetsRoot, TheTestBinaryFindsTheRepositoryAssets) {
    // Runs the search on the real process paths, so it passes only where the test binary can reach
    // the project's Assets folder.
    EXPECT_TRUE(fs::is_directory(assetsRoot() / "Assets")) << assetsRoot();
}

TEST(EnsureFolder, CreatesNestedFoldersAndNeverThrows) {
    TempFolder root;
    EXPECT_TRUE(ensureFolder(root / "x/y/z"));
    EXPECT_TRUE(fs::is_directory(root / "x/y/z"));
    EXPECT_TRUE(ensureFolder(root / "x/y/z")) << "an existing folder is fine";

    writeFile(root / "file", "x");
    // A regular file at the path, or on the way to it, yields false instead of an exception, and
    // so does the empty path.
    EXPECT_FALSE(ensureFolder(root / "file"));
    EXPECT_FALSE(ensureFolder(root / "file" / "sub"));
    EXPECT_FALSE(ensureFolder(""));
}

struct NameCase {
    std::string name;
    bool safe;
    const char* reasonMentions; // a word the refusal reason contains
};

std::string repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

TEST(IsSafeName, Table) {
    // Names are limited by byte count, not character count: 32 two-byte ä pass, and one more
    // character fails. A leading dot, "." and "..", slashes, backslashes and control bytes,
    // including NUL and DEL, are refused, and the reason mentions the rule.
    const NameCase cases[] = {
        {"My Level", true, ""},
        {"Übung für Anfänger ß", true, ""},
        {"a.b", true, ""},
        {"a.", true, ""},
        {"...", false, "dot"},
        {".hid", false, "dot"},
        {". x", false, "dot"},
        {std::string(64, 'x'), true, ""},
        {repeat("ä", 32), true, ""}, // 64 bytes
        {"", false, "empty"},
        {".", false, "\"..\""},
        {"..", false, "\"..\""},
        {"../x", false, "/"},
        {"a/b", false, "/"},
        {"a\\b", false, "\\"},
        {"/", false, "/"},
        {std::string(65, 'x'), false, "64"},
        {repeat("ä", 32) + "x", false, "64"}, // 33 characters, 65 bytes
        {"tab\there", false, "control"},
        {"new\nline", false, "control"},
        {std::string("nul\0byte", 8), false, "control"},
        {"del\x7f", false, "control"},
    };
    for (const NameCase& c : cases) {
        std::string why = "untouched";
        // why starts non-empty, so the checks show that isSafeName clears it on success and writes
        // a reason on refusal.
        const bool safe = isSafeName(c.name, &why);
        EXPECT_EQ(safe, c.safe) << '"' << c.name << '"';
        if (c.safe)
            EXPECT_TRUE(why.empty()) << why;
        else
            EXPECT_NE(why.find(c.reasonMentions), std::string::npos) << '"' << c.name << "\": " << why;
    }
    EXPECT_FALSE(isSafeName("..")) << "the reason is optional";
}

} // namespace
