/*
 * Tests the platform client, which keeps a user id and name in user.json and the achievements in
 * achievements.txt inside a platform folder. It reports stats and achievement results only to
 * listeners, during a later run-callbacks call. The fixture points the folder at a temporary tree
 * with setPlatformFolderOverride and captures the log in a stream. In TearDown it shuts the client
 * down, clears the override and removes each listener it recorded, so each test starts with a
 * client that is down. The tests cover start and restart, refusal while down, unwritable folders,
 * corrupt files and the order of results.
 */
#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "base/Log.h"
#include "platform/Paths.h"
#include "platform/PlatformClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace wirl::platform;
using wirl::test::readFile;
using wirl::test::ScopedEnv;
using wirl::test::TempFolder;
using wirl::test::writeFile;

namespace {

class PlatformClientTest : public testing::Test {
protected:
    void SetUp() override {
        // Shutting down first keeps a client left up elsewhere from carrying its user or queued
        // results into this test.
        SteamAPI_Shutdown();
        setPlatformFolderOverride(folder());
        wirl::setLogStream(&log);
    }
    void TearDown() override {
        SteamAPI_Shutdown();
        setPlatformFolderOverride(std::nullopt);
        // Removing the recorded listeners keeps their lambdas, which capture this fixture, from
        // firing after it is gone.
        for (ListenerId id : listeners) removeListener(id);
        wirl::setLogStream(nullptr);
    }

    fs::path folder() const { return root / "platform"; }

    // A fatal assertion in this helper returns only from restart; the calling test keeps running.
    void restart() {
        SteamAPI_Shutdown();
        ASSERT_TRUE(SteamAPI_Init());
    }

    bool achieved(const std::string& name) {
        bool result = false;
        // A false return from GetAchievement fails the test, but the helper still returns false.
        EXPECT_TRUE(GetAchievement(name, &result)) << name;
        return result;
    }

    // Records every stats and achievement result, in the order they arrive.
    void listen() {
        listeners.push_back(onUserStatsReceived([this](std::uint64_t game, int result) {
            heard.push_back("received " + std::to_string(game) + " " + std::to_string(result));
        }));
        listeners.push_back(onUserStatsStored([this](std::uint64_t game, int result) {
            heard.push_back("stored " + std::to_string(game) + " " + std::to_string(result));
        }));
        listeners.push_back(onUserAchievementStored([this](std::uint64_t game, const std::string& name) {
            heard.push_back("achievement " + std::to_string(game) + " " + name);
        }));
    }

    // Builds the entry that listen records for a store result; the default is kResultOK, and
    // failed stores pass kResultFail.
    static std::string stored(int result = kResultOK) {
        return "stored " + std::to_string(kAppId) + " " + std::to_string(result);
    }
    static std::string achievement(const std::string& name) {
        return "achievement " + std::to_string(kAppId) + " " + name;
    }

    TempFolder root;
    std::ostringstream log;
    std::vector<ListenerId> listeners;
    std::vector<std::string> heard;
};

// Sorted because directory_iterator yields entries in no set order.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PlatformClientTest, InitMakesTheFolderAndAUserThatStaysAcrossRestarts) {
    EXPECT_FALSE(isUp());
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_TRUE(isUp());
    EXPECT_TRUE(BLoggedOn());
    EXPECT_EQ(GetAppID(), kAppId);
    const std::uint64_t id = GetSteamID();
    const std::string name = GetPersonaName();
    EXPECT_NE(static_cast<std::uint32_t>(id), 0u) << "the low half seeds new level ids";
    EXPECT_FALSE(name.empty());

    const auto user = nlohmann::json::parse(readFile(folder() / "user.json"));
    EXPECT_EQ(user.at("userId").get<std::uint64_t>(), id);
    EXPECT_EQ(user.at("name").get<std::string>(), name);

    EXPECT_TRUE(SteamAPI_Init()) << "a second start only asks";
    EXPECT_EQ(GetSteamID(), id);

    // After shutdown, every query gives its empty value (false, 0 or ""), and a new start reads
    // user.json back with the same id and name.
    SteamAPI_Shutdown();
    EXPECT_FALSE(isUp());
    EXPECT_FALSE(BLoggedOn());
    EXPECT_EQ(GetSteamID(), 0u);
    EXPECT_EQ(GetAppID(), 0u);
    EXPECT_EQ(GetPersonaName(), "");

    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_EQ(GetSteamID(), id);
    EXPECT_EQ(GetPersonaName(), name);
    SteamAPI_Shutdown();
    // achievements.txt is present even though nothing was achieved.
    EXPECT_EQ(entries(folder()), (std::vector<std::string>{"achievements.txt", "user.json"}))
        << "no probe or temporary files are left behind";
}

TEST_F(PlatformClientTest, TwoFoldersGetDifferentUsers) {
    ASSERT_TRUE(SteamAPI_Init());
    const std::uint64_t first = GetSteamID();
    SteamAPI_Shutdown();
    // Each folder makes its own user, so a new folder gets a different id.
    setPlatformFolderOverride(root / "other");
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_NE(GetSteamID(), first);
}

TEST_F(PlatformClientTest, UsesTheUserFileAsFound) {
    // The largest 64-bit id and a non-ASCII name load unchanged and produce no log line.
    writeFile(folder() / "user.json", R"({"userId": 18446744073709551615, "name": "Grüße"})");
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_EQ(GetSteamID(), 18446744073709551615ull);
    EXPECT_EQ(GetPersonaName(), "Grüße");
    EXPECT_EQ(log.str(), "");
}

TEST_F(PlatformClientTest, AUserFileWithoutANameKeepsItsIdAndGetsTheLoginName) {
    // A missing name is filled in from the login name and written back, while the stored id is
    // kept.
    writeFile(folder() / "user.json", R"({"userId": 1234})");
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_EQ(GetSteamID(), 1234u);
    EXPECT_FALSE(GetPersonaName().empty());
    EXPECT_EQ(nlohmann::json::parse(readFile(folder() / "user.json")).at("name"), GetPersonaName());
}

TEST_F(PlatformClientTest, ADownClientRefusesEverything) {
    listen();
    bool value = true;
    EXPECT_FALSE(SetAchievement("FirstLevel"));
    EXPECT_FALSE(GetAchievement("FirstLevel", &value));
    EXPECT_FALSE(ClearAchievement("FirstLevel"));
    EXPECT_FALSE(StoreStats());
    EXPECT_FALSE(RequestCurrentStats());
    // Requests made while the client is down queue nothing, so this run has nothing to deliver.
    SteamAPI_RunCallbacks();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(fs::exists(folder())) << "only SteamAPI_Init creates the folder";
}

TEST_F(PlatformClientTest, InitFailsWhenTheFolderCannotBeCreated) {
    writeFile(root / "file", "a regular file where a folder should be");
    setPlatformFolderOverride(root / "file" / "platform");
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_FALSE(isUp());
    EXPECT_EQ(GetSteamID(), 0u);
    EXPECT_NE(log.str().find("cannot be created"), std::string::npos) << log.str();
}

// A documents folder that cannot be written names the folder and the
// reason, and the client can still start, reading what is there and writing
// nothing.
TEST_F(PlatformClientTest, AnUnwritableFolderIsNamedAndTheClientStartsWithoutSaving) {
    writeFile(root / "file", "a regular file where a folder should be");
    setPlatformFolderOverride(root / "file" / "platform");
    EXPECT_FALSE(SteamAPI_Init());
    // The error names the folder and the file that stands in the path of creating it.
    EXPECT_EQ(lastInitError(), "the folder " + (root / "file" / "platform").string() +
                                   " cannot be created: " + (root / "file").string() +
                                   " is a file, not a folder");
    // Starting without saving gives a read-only session with its own user. Stores are accepted but
    // report kResultFail, and the blocking file stays as it was.
    ASSERT_TRUE(SteamAPI_InitWithoutSaving());
    EXPECT_TRUE(isUp());
    EXPECT_TRUE(isReadOnly());
    EXPECT_NE(GetSteamID(), 0u) << "a user for this session";
    EXPECT_TRUE(SetAchievement("ACH_WIN_ONE_GAME"));
    listen();
    EXPECT_TRUE(StoreStats());
    SteamAPI_RunCallbacks();
    EXPECT_EQ(heard, std::vector<std::string>{stored(kResultFail)});
    SteamAPI_Shutdown();
    EXPECT_EQ(readFile(root / "file"), "a regular file where a folder should be");

    // A full disk (or a read-only one): the probe cannot be written; the
    // user already there is read and kept.
    setPlatformFolderOverride(folder());
    ASSERT_TRUE(SteamAPI_Init());
    const auto id = GetSteamID();
    SteamAPI_Shutdown();
    {
        // While FileSizeLimit is in effect writes fail, so the probe write fails with "cannot be
        // written", but reading the existing user.json still works.
        wirl::test::FileSizeLimit full;
        EXPECT_FALSE(SteamAPI_Init());
        EXPECT_EQ(lastInitError().rfind("the folder " + folder().string() + " cannot be written: ", 0), 0u)
            << lastInitError();
        ASSERT_TRUE(SteamAPI_InitWithoutSaving());
        EXPECT_EQ(GetSteamID(), id);
        SteamAPI_Shutdown();
    }
    // Once writes work again, a normal start clears lastInitError and leaves read-only mode.
    EXPECT_TRUE(SteamAPI_Init());
    EXPECT_EQ(lastInitError(), "");
    EXPECT_FALSE(isReadOnly());
}

TEST_F(PlatformClientTest, InitFailsOnAReadOnlyFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write into a read-only folder";
    fs::create_directories(folder());
    // Owner read and execute without write lets the folder be listed but nothing be created in it,
    // so the start fails.
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_FALSE(isUp());
    EXPECT_NE(log.str().find("cannot be written"), std::string::npos) << log.str();
}

TEST_F(PlatformClientTest, ResultsArriveInTheNextRunCallbacksNeverInsideTheCall) {
    ASSERT_TRUE(SteamAPI_Init());
    listen();
    // A listener that asks again gets its answer one frame later.
    bool askedAgain = false;
    // This listener calls StoreStats while results are being delivered; its result goes to the
    // next run, as the second run below shows.
    listeners.push_back(onUserStatsReceived([&](std::uint64_t, int) {
        if (!askedAgain) askedAgain = StoreStats();
    }));

    EXPECT_TRUE(RequestCurrentStats());
    EXPECT_TRUE(StoreStats());
    EXPECT_TRUE(heard.empty());

    SteamAPI_RunCallbacks();
    // Results come in request order, and the received result is checked as the literal 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"received " + std::to_string(kAppId) + " 1", stored()}));
    ASSERT_TRUE(askedAgain);

    heard.clear();
    SteamAPI_RunCallbacks();
    EXPECT_EQ(heard, std::vector<std::string>{stored()});

    heard.clear();
    SteamAPI_RunCallbacks();
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlatformClientTest, AchievementStoredIsReportedOnceForEachNewAchievement) {
    ASSERT_TRUE(SteamAPI_Init());
    listen();
    EXPECT_TRUE(SetAchievement("FirstLevel"));
    EXPECT_TRUE(SetAchievement("Explode"));
    EXPECT_TRUE(SetAchievement("Explode"));
    StoreStats();
    SteamAPI_RunCallbacks();
    // The stats-stored entry comes first, then one achievement entry per newly stored name, here
    // in name order; setting Explode twice reports it once.
    EXPECT_EQ(heard, (std::vector<std::string>{stored(), achievement("Explode"), achievement("FirstLevel")}));

    heard.clear();
    EXPECT_TRUE(SetAchievement("FirstLevel")) << "setting it again is fine";
    StoreStats();
    SteamAPI_RunCallbacks();
    // An achievement that was already stored is not reported again.
    EXPECT_EQ(heard, std::vector<std::string>{stored()});
}

TEST_F(PlatformClientTest, ShutdownDropsUndeliveredResults) {
    ASSERT_TRUE(SteamAPI_Init());
    listen();
    RequestCurrentStats();
    StoreStats();
    // restart shuts down, which drops the two queued results, and starts again, so the next run
    // has nothing to deliver.
    restart();
    SteamAPI_RunCallbacks();
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlatformClientTest, AFailedStoreReportsFailureAndKeepsTheAchievementsPending) {
    ASSERT_TRUE(SteamAPI_Init());
    listen();
    // A folder in the file's place makes the rename fail, even for root.
    fs::create_directories(folder() / "achievements.txt" / "blocker");
    SetAchievement("CreateLevel");
    EXPECT_TRUE(StoreStats()) << "the request is taken; its result says it failed";
    SteamAPI_RunCallbacks();
    EXPECT_EQ(heard, std::vector<std::string>{stored(kResultFail)});
    EXPECT_NE(log.str().find("cannot store the achievements"), std::string::npos) << log.str();

    // Once the blocker is gone, the next store writes and reports CreateLevel, which shows that
    // the failed store kept it pending.
    fs::remove_all(folder() / "achievements.txt");
    heard.clear();
    StoreStats();
    SteamAPI_RunCallbacks();
    EXPECT_EQ(heard, (std::vector<std::string>{stored(), achievement("CreateLevel")}));
}

TEST_F(PlatformClientTest, AchievementsPersistAcrossRestarts) {
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_FALSE(achieved("FirstLevel"));
    SetAchievement("FirstLevel");
    SetAchievement("UploadPlaylist");
    StoreStats();
    // The file is written during the StoreStats call, one name per line, even though the result
    // arrives only in a later run.
    EXPECT_EQ(readFile(folder() / "achievements.txt"), "FirstLevel\nUploadPlaylist\n");
    SetAchievement("FirstChallenge"); // never stored: shutdown writes it

    restart();
    EXPECT_TRUE(achieved("FirstLevel"));
    EXPECT_TRUE(achieved("UploadPlaylist"));
    EXPECT_TRUE(achieved("FirstChallenge"));
    EXPECT_FALSE(achieved("Explode"));

    // Clearing takes effect at once, and shutdown saves the cleared state, so it stays cleared
    // after restart.
    EXPECT_TRUE(ClearAchievement("UploadPlaylist"));
    EXPECT_FALSE(achieved("UploadPlaylist"));
    restart();
    EXPECT_FALSE(achieved("UploadPlaylist"));
    EXPECT_TRUE(achieved("FirstLevel"));
}

TEST_F(PlatformClientTest, MalformedAchievementNamesAreRefused) {
    ASSERT_TRUE(SteamAPI_Init());
    bool value = false;
    for (const std::string& name :
         {std::string(), std::string("two words"), std::string("line\nbreak"), std::string(129, 'A')}) {
        EXPECT_FALSE(SetAchievement(name)) << name;
        EXPECT_FALSE(GetAchievement(name, &value)) << name;
    }
    EXPECT_FALSE(GetAchievement("FirstLevel", nullptr));
    EXPECT_TRUE(SetAchievement(std::string(128, 'A')));
}

struct CorruptUserCase {
    const char* label;
    std::string content;
    const char* reason;
};

void PrintTo(const CorruptUserCase& c, std::ostream* os) {
    *os << c.label;
}

class CorruptUserFileTest : public PlatformClientTest, public testing::WithParamInterface<CorruptUserCase> {};

TEST_P(CorruptUserFileTest, IsKeptAsideAndReplacedWithALogLine) {
    const CorruptUserCase& c = GetParam();
    // The bad content is moved unchanged to user.json.corrupt, a new non-zero user is made, and
    // the log names the user file and the reason.
    writeFile(folder() / "user.json", c.content);
    ASSERT_TRUE(SteamAPI_Init());
    const std::uint64_t id = GetSteamID();
    EXPECT_NE(id, 0u);
    EXPECT_NE(log.str().find("user file"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find(c.reason), std::string::npos) << log.str();
    EXPECT_EQ(readFile(folder() / "user.json.corrupt"), c.content);

    restart();
    EXPECT_EQ(GetSteamID(), id) << "the replacement is stable";
}

// The reasons tell apart text that does not parse, JSON that is not an object, a userId that is
// not a whole non-negative number, and a userId of 0.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptUserFileTest,
                         testing::Values(CorruptUserCase{"Empty", "", "not JSON"},
                                         CorruptUserCase{"Truncated", "{\"userId\": 12", "not JSON"},
                                         CorruptUserCase{"Binary", std::string("\0\xff\xfe{", 4), "not JSON"},
                                         CorruptUserCase{"Array", "[1, 2]", "not a JSON object"},
                                         CorruptUserCase{"IdAsText", R"({"userId": "12"})", "userId"},
                                         CorruptUserCase{"NegativeId", R"({"userId": -5})", "userId"},
                                         CorruptUserCase{"FractionalId", R"({"userId": 1.5})", "userId"},
                                         CorruptUserCase{"ZeroId", R"({"userId": 0})", "userId is 0"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlatformClientTest, GarbageInTheAchievementsFileIsSkipped) {
    // sizeof minus one keeps the embedded NUL bytes, which a C string would cut short. Surrounding
    // spaces, CR and blank lines are dropped, the last name is read without a trailing newline,
    // and the three lines that are not names are skipped and counted in the log.
    static const char kText[] = "FirstLevel\r\n\n  Explode  \nnot a name\n\x01\x02\xff\n\0\0\nCreateLevel";
    writeFile(folder() / "achievements.txt", std::string(kText, sizeof kText - 1));
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_TRUE(achieved("FirstLevel"));
    EXPECT_TRUE(achieved("Explode"));
    EXPECT_TRUE(achieved("CreateLevel"));
    EXPECT_NE(log.str().find("skipped 3"), std::string::npos) << log.str();

    StoreStats();
    // The next store rewrites the file with only the valid names, sorted, one per line.
    EXPECT_EQ(readFile(folder() / "achievements.txt"), "CreateLevel\nExplode\nFirstLevel\n");
}

TEST_F(PlatformClientTest, TheOverlayLogsTheAddress) {
    // The overlay call only writes a log line with the address.
    ActivateGameOverlayToWebPage("https://example.org/wirl?x=1");
    EXPECT_EQ(log.str(), "Overlay web page: https://example.org/wirl?x=1\n");
}

TEST_F(PlatformClientTest, WithoutAnOverrideTheFolderLiesInTheDocumentsFolder) {
    ScopedEnv home("HOME", (root / "home").string());
    ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    fs::create_directories(root / "home" / "Documents");
    // Without an override, platformFolder follows documentsFolder, here
    // HOME/Documents/Wirl/platform.
    setPlatformFolderOverride(std::nullopt);
    EXPECT_EQ(platformFolder(), root / "home" / "Documents" / "Wirl" / "platform");
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_TRUE(fs::is_regular_file(root / "home" / "Documents" / "Wirl" / "platform" / "user.json"));
}

} // namespace

// A folder where the user file or the achievements are kept: the client
// starts, says which file and why, and goes on (a new user; no achievements).
TEST_F(PlatformClientTest, FoldersInPlaceOfItsFilesAreSkippedWithALogLine) {
    // user.json as a folder is moved aside with its contents, while achievements.txt as a folder
    // is logged and no achievements are loaded; the start still succeeds with a new user.
    fs::create_directories(folder() / "user.json" / "inside");
    fs::create_directories(folder() / "achievements.txt");
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_NE(GetSteamID(), 0u);
    EXPECT_NE(log.str().find("user.json is unusable (is a folder, not a file)"), std::string::npos)
        << log.str();
    EXPECT_NE(log.str().find("achievements.txt\" is a folder, not a file"), std::string::npos) << log.str();
    EXPECT_TRUE(fs::is_directory(folder() / "user.json.corrupt" / "inside"))
        << "kept aside, as a bad file is";
    EXPECT_FALSE(achieved("FirstLevel"));
}
