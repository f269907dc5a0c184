// The game's side of the Workshop: subscribed items copied into the player's
// folder at start, uploads of the open playlist, achievements' stored notices.
#include "AppFixture.h"
#include "app/GameInstance.h"
#include "app/Solutions.h"
#include "app/SteamIF.h"
#include "app/UserFolders.h"
#include "base/TextIds.h"
#include "platform/PlatformClient.h"
#include "platform/Workshop.h"
#include "res/TextTable.h"
#include "ui/Widget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace wirl;
using namespace wirl::apptest;
namespace pf = wirl::platform;

namespace {

void pump(int frames = 3) {
    for (int i = 0; i < frames; ++i) pf::SteamAPI_RunCallbacks();
}

struct WorkshopGame : testing::Test {
    Assets assets{{{"one", levelWithId(1)}}};
    LogCapture log{true}; // the store's detail lines too
    int seeded = 0;

    // Puts an uploaded item with these files into the platform's store, as
    // an earlier session (or another player) made it.
    pf::PublishedFileId seed(const std::string& title, const std::map<std::string, std::string>& files) {
        EXPECT_TRUE(pf::SteamAPI_Init());
        const fs::path source = assets.root / "seed" / std::to_string(++seeded);
        fs::create_directories(source);
        for (const auto& [name, text] : files) writeFile(source / name, text);
        pf::CallResult<pf::CreateItemResult> created;
        pf::PublishedFileId id = 0;
        created.set(pf::CreateItem(pf::kAppId, pf::kWorkshopFileTypeCommunity),
                    [&](const pf::CreateItemResult& r, bool) { id = r.publishedFileId; });
        pump(1);
        const pf::UGCUpdateHandle h = pf::StartItemUpdate(pf::kAppId, id);
        pf::SetItemTitle(h, title);
        pf::SetItemContent(h, source.string());
        pf::CallResult<pf::SubmitItemUpdateResult> submitted;
        int result = 0;
        submitted.set(pf::SubmitItemUpdate(h, "_"),
                      [&](const pf::SubmitItemUpdateResult& r, bool) { result = r.result; });
        pump(1);
        EXPECT_EQ(result, pf::kResultOK);
        return id;
    }

    fs::path workshop() const { return assets.documents() / "workshop"; }

    std::vector<std::string> workshopEntries() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(workshop(), ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Pop-ups whose message starts with `heading`.
    static int popups(const GameInstance& game, const std::string& heading) {
        int n = 0;
        for (const auto& w : game.widgets)
            if (w->kind == Widget::Popup && w->group.rfind(heading, 0) == 0) ++n;
        return n;
    }
};

const std::string kDownloaded = TextTable().getText(textid::kPlaylistsDownloaded);

TEST_F(WorkshopGame, SubscribedPlaylistIsCopiedOnceAndListedAsWorkshop) {
    const std::string binary("8 5\n\0\x01\xfe\xff", 8);
    const pf::PublishedFileId id =
        seed("Brain Teasers", {{"Teasers.playlist", "Knot\n"}, {"Knot.clvl", binary}});
    const fs::path target = workshop() / ("Brain Teasers_" + std::to_string(id));
    {
        GameInstance game(assets.root, false);
        ASSERT_EQ(game.steam->workshopItems.size(), 1u);
        EXPECT_FALSE(fs::exists(target)) << "the details arrive in a later frame";
        pump();
        EXPECT_EQ(readFile(target / "Knot.clvl"), binary);
        EXPECT_EQ(readFile(target / "Teasers.playlist"), "Knot\n");
        EXPECT_EQ(popups(game, kDownloaded), 1);
        EXPECT_TRUE(log.has("WS ITEM: Teasers.playlist"));
        EXPECT_EQ(game.downloadedItems, std::vector<std::uint64_t>{id});
        EXPECT_NE(readFile(game.settingsFile()).find("7 " + std::to_string(id) + "\n"), std::string::npos)
            << "the id is saved with the settings";
        const std::vector<PlaylistInfo> lists = game.listPlaylists();
        const auto found = std::find_if(lists.begin(), lists.end(),
                                        [](const PlaylistInfo& p) { return p.name == "Teasers"; });
        ASSERT_NE(found, lists.end());
        EXPECT_EQ(found->origin, 2u);
    }
    // The next start: the folder exists, so nothing is copied and nobody is
    // told, but the item stays recorded (once).
    writeFile(target / "Knot.clvl", "played and changed");
    pf::SteamAPI_Shutdown();
    GameInstance again(assets.root, false);
    pump();
    EXPECT_EQ(readFile(target / "Knot.clvl"), "played and changed");
    EXPECT_EQ(popups(again, kDownloaded), 0) << "a playlist copied before is not announced again";
    EXPECT_EQ(again.downloadedItems, std::vector<std::uint64_t>{id});
}

TEST_F(WorkshopGame, ExistingTargetFolderIsNotCopiedAgainButTheIdIsRecorded) {
    const pf::PublishedFileId id = seed("Mine", {{"Mine.playlist", "a\n"}});
    const fs::path target = workshop() / ("Mine_" + std::to_string(id));
    fs::create_directories(target);
    GameInstance game(assets.root, false);
    pump();
    EXPECT_FALSE(fs::exists(target / "Mine.playlist"));
    EXPECT_EQ(popups(game, kDownloaded), 0);
    EXPECT_EQ(game.downloadedItems, std::vector<std::uint64_t>{id});
}

TEST_F(WorkshopGame, AtMostSixteenSubscribedItemsAreHandled) {
    std::vector<pf::PublishedFileId> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(seed("L" + std::to_string(i), {{"p.playlist", "x\n"}}));
    GameInstance game(assets.root, false);
    pump();
    EXPECT_EQ(game.steam->workshopItems.size(), 16u);
    EXPECT_EQ(workshopEntries().size(), 16u);
    EXPECT_EQ(game.downloadedItems, std::vector<std::uint64_t>(ids.begin(), ids.begin() + 16));
}

// Ten new items at one start: one pop-up names them all (no stack of ten).
TEST_F(WorkshopGame, TenNewItemsShareOnePopupThatListsThem) {
    for (int i = 0; i < 10; ++i) seed("Pack " + std::to_string(i), {{"p.playlist", "x\n"}});
    GameInstance game(assets.root, false);
    pump();
    EXPECT_EQ(workshopEntries().size(), 10u);
    int open = 0;
    for (const auto& w : game.widgets) open += w->kind == Widget::Popup;
    EXPECT_EQ(open, 1);
    EXPECT_EQ(popups(game, kDownloaded), 1);
    const std::string shown = game.messages.shown(game);
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(shown.find("Pack " + std::to_string(i)), std::string::npos) << shown;
    EXPECT_EQ(game.messages.waiting(), 0u);
}

TEST_F(WorkshopGame, TitlesNeverLeadOutOfTheWorkshopFolder) {
    const std::string titles[] = {"../../x", "a/b", "..", ".", "..\\..\\y", "tab\tand\nnewline"};
    for (const std::string& title : titles) seed(title, {{"p.playlist", "x\n"}});
    GameInstance game(assets.root, false);
    pump();
    const std::vector<std::string> entries = workshopEntries();
    EXPECT_EQ(entries.size(), std::size(titles));
    for (const std::string& name : entries) {
        EXPECT_TRUE(userdata::isPlainFileName(name)) << name;
        EXPECT_NE(name.front(), '.') << name << " would be hidden";
        EXPECT_TRUE(fs::is_regular_file(workshop() / name / "p.playlist")) << name;
    }
    EXPECT_FALSE(fs::exists(assets.documents() / "x"));
    EXPECT_FALSE(fs::exists(assets.home / "x"));
}

TEST_F(WorkshopGame, ItemThatCannotBeCopiedLeavesNothingBehind) {
    const pf::PublishedFileId id = seed("Broken", {{"p.playlist", "x\n"}});
    GameInstance game(assets.root, false);
    ASSERT_EQ(game.steam->workshopItems.size(), 1u);
    // The item's files vanish before its details arrive.
    game.steam->workshopItems[0]->installFolder = (assets.root / "gone").string();
    // A partial copy left by an earlier start goes too.
    fs::create_directories(workshop() / (".Broken_" + std::to_string(id) + ".part"));
    pump();
    EXPECT_TRUE(workshopEntries().empty()) << "no half copy, no leftover partial folder";
    EXPECT_EQ(popups(game, kDownloaded), 0);
    EXPECT_TRUE(game.downloadedItems.empty()) << "tried again at the next start";
}

// Shared playlists whose files are named alike are listed under their items'
// titles (from the store, or from the folder an earlier start made), and the
// open one is named by its title too.
TEST_F(WorkshopGame, SharedPlaylistsAreListedByTheirTitles) {
    for (const char* title : {"Gate Maze", "Night Shift", "Relay Race"})
        seed(title, {{"pl.playlist", "x\n"}});
    writeFile(workshop() / "Old Pack_99" / "pl.playlist", "x\n");
    GameInstance game(assets.root, false);
    pump();
    std::vector<std::string> shown;
    const PlaylistInfo* gateMaze = nullptr;
    const std::vector<PlaylistInfo> lists = game.listPlaylists();
    for (const PlaylistInfo& p : lists)
        if (p.origin == 2) {
            shown.push_back(p.shownName());
            EXPECT_EQ(p.name, "pl");
            if (p.title == "Gate Maze") gateMaze = &p;
        }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Gate Maze", "Night Shift", "Old Pack", "Relay Race"}));
    ASSERT_NE(gateMaze, nullptr);
    game.openPlaylistAndPlay(*gateMaze);
    EXPECT_EQ(game.openPlaylistTitle(), "Gate Maze");
}

// An item whose folder name is taken by a file is not taken for a playlist
// copied before: the player is told, and it is tried again at the next start.
TEST_F(WorkshopGame, ItemWhoseFolderNameIsAFileIsNotStoredAndSaysSo) {
    const pf::PublishedFileId id = seed("Taken", {{"p.playlist", "x\n"}});
    writeFile(workshop() / ("Taken_" + std::to_string(id)), "a file of the player's");
    GameInstance game(assets.root, false);
    pump();
    const std::string shown = game.messages.shown(game);
    EXPECT_EQ(shown.rfind(game.text(textid::kSharedNotStored), 0), 0u) << shown;
    EXPECT_NE(shown.find("Taken: Taken_" + std::to_string(id) + " exists and is not a folder"),
              std::string::npos)
        << shown;
    EXPECT_EQ(readFile(workshop() / ("Taken_" + std::to_string(id))), "a file of the player's");
    EXPECT_TRUE(game.downloadedItems.empty());
}

// An item whose content folder is a link to the player's other files: the
// game copies nothing through it, as it copies no link inside the folder.
TEST_F(WorkshopGame, ContentFolderThatIsALinkIsNeverCopied) {
    const pf::PublishedFileId id = seed("Linked", {{"p.playlist", "x\n"}});
    const fs::path content = pf::workshopStoreFolder() / std::to_string(id) / "content";
    const fs::path secret = assets.root / "secret";
    writeFile(secret / "p.playlist", "private\n");
    fs::remove_all(content);
    fs::create_directory_symlink(secret, content);
    GameInstance game(assets.root, false);
    pump();
    EXPECT_TRUE(workshopEntries().empty());
    EXPECT_TRUE(game.steam->workshopItems.empty());
    EXPECT_TRUE(log.has("content of item " + std::to_string(id) + " is a link, skipped")) << log.text.str();
}

// The open custom playlist, ready to upload, with a preview picture.
struct Upload : WorkshopGame {
    fs::path preview;
    std::unique_ptr<GameInstance> game;
    void SetUp() override {
        game = std::make_unique<GameInstance>(assets.root, false);
        ASSERT_EQ(game->createPlaylist("Mine"), "");
        writeFile(assets.customPlaylist("Mine") / "Mine.playlist", "first\n");
        writeFile(assets.customPlaylist("Mine") / "first.clvl", levelWithId(77));
        // Only proven levels are shared: the level's winning play is kept.
        writeFile(assets.customPlaylist("Mine") / "first.solution",
                  solutions::solutionText(solutions::boardDigest(levelWithId(77)), {}));
        ASSERT_TRUE(game->openPlaylist("Mine", true));
        preview = assets.root / "preview.jpg";
        writeFile(preview, "JPEG");
    }
    void upload() {
        game->steam->uploadPlaylist("Title", game->currentPlaylistFolder.string(), "About", preview.string());
    }
};

TEST_F(Upload, PressingUploadTwiceStartsOneUpload) {
    upload();
    upload();
    EXPECT_TRUE(game->workshopStatus().uploading);
    pump();
    const UploadStatus status = game->workshopStatus();
    EXPECT_TRUE(status.uploadSucceeded);
    EXPECT_FALSE(status.uploading || status.uploadFailed);
    ASSERT_EQ(pf::GetNumSubscribedItems(), 1u);
    pf::PublishedFileId id = 0;
    pf::GetSubscribedItems(&id, 1);
    std::string folder;
    ASSERT_TRUE(pf::GetItemInstallInfo(id, nullptr, &folder, nullptr));
    EXPECT_EQ(readFile(fs::path(folder) / "first.clvl"), levelWithId(77));
    EXPECT_EQ(readFile(pf::workshopStoreFolder() / std::to_string(id) / "preview.jpg"), "JPEG");
    bool achieved = false;
    EXPECT_TRUE(pf::GetAchievement("UploadPlaylist", &achieved));
    EXPECT_TRUE(achieved);
    EXPECT_TRUE(log.has("Stored stats for Steam"));
    EXPECT_TRUE(log.has("Stored Achievement for Steam"));
}

TEST_F(Upload, FailuresAreReportedAndTheNextUploadCanStart) {
    const pf::detail::FailingCall failures[] = {pf::detail::FailingCall::CreateItem,
                                                pf::detail::FailingCall::SubmitItemUpdate};
    for (pf::detail::FailingCall failure : failures) {
        game->resetWorkshopStatus();
        pf::detail::failNextCall(failure);
        upload();
        pump();
        const UploadStatus status = game->workshopStatus();
        EXPECT_TRUE(status.uploadFailed) << static_cast<int>(failure);
        EXPECT_FALSE(status.uploading) << "the screen does not wait for ever";
    }
    // A content folder that is gone: refused by the platform, reported.
    game->resetWorkshopStatus();
    game->steam->uploadPlaylist("T", (assets.root / "nowhere").string(), "", preview.string());
    pump();
    EXPECT_TRUE(game->workshopStatus().uploadFailed);
    // And a good one still goes through.
    upload();
    pump();
    EXPECT_TRUE(game->workshopStatus().uploadSucceeded);
}

TEST_F(Upload, UnsafeTitleIsRefusedBeforeAnythingIsWritten) {
    for (const std::string& title : std::vector<std::string>{"a/b", "../up", "", std::string(65, 't')}) {
        game->capturePreview(title, "d");
        EXPECT_FALSE(game->workshopStatus().uploading) << title;
        EXPECT_TRUE(log.has("This title cannot be used.")) << title;
    }
    EXPECT_FALSE(fs::exists(assets.documents() / "imgs"));
    EXPECT_EQ(pf::GetNumSubscribedItems(), 0u);
}

// The item is shared without a preview when the picture cannot be made
// (here: no window to take it from); the player is told so, not only
// "Playlist shared.".
TEST_F(Upload, APreviewThatCannotBeMadeIsNamedWhenThePlaylistIsShared) {
    const std::string shared = TextTable().getText(textid::kPlaylistShared);
    game->showWorkshopUploadScreen();
    game->capturePreview("Title", "About");
    pump();
    ASSERT_TRUE(game->workshopStatus().uploadSucceeded);
    for (int i = 0; i < 3; ++i) game->tick(0.f);
    std::string message;
    for (const auto& w : game->widgets)
        if (w->kind == Widget::Popup && w->group.rfind(shared, 0) == 0) message = w->group;
    EXPECT_NE(message.find("no picture of the board could be taken"), std::string::npos) << message;
    EXPECT_NE(message.find("without a preview image"), std::string::npos) << message;
}

// A save cut short (the game killed mid-write) leaves its temporary file
// beside the file it wrote. The next start removes those in the player's
// folders; one a running game is writing stays, and none is ever uploaded.
TEST_F(WorkshopGame, TemporaryFilesOfSavesCutShortGoAtStartAndAreNeverUploaded) {
    // No process has this id (above any system's largest).
    const std::string gone = ".tmp-999999999-";
    const fs::path mine = assets.customPlaylist("Mine");
    writeFile(mine / "Mine.playlist", "first\n");
    writeFile(mine / "first.clvl", levelWithId(77));
    const std::vector<fs::path> stale = {
        assets.documents() / "gi" / ("gi.gd" + gone + "0"),
        assets.documents() / "runs" / ("0.rcrun" + gone + "1"),
        mine / ("Mine.playlist" + gone + "2"),
        assets.documents() / "platform" / ("achievements.txt" + gone + "3"),
    };
    for (const fs::path& file : stale) writeFile(file, "half");
    const fs::path running = mine / ("first.clvl.tmp-" + std::to_string(getpid()) + "-0");
    const fs::path lookalike = mine / "notes.tmp-1";
    writeFile(running, "half");
    writeFile(lookalike, "kept");

    GameInstance game(assets.root, false);
    for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(lookalike));

    ASSERT_TRUE(game.openPlaylist("Mine", true));
    game.steam->uploadPlaylist("Title", mine.string(), "About", "");
    pump();
    ASSERT_TRUE(game.workshopStatus().uploadSucceeded);
    pf::PublishedFileId id = 0;
    ASSERT_EQ(pf::GetSubscribedItems(&id, 1), 1u);
    std::string folder;
    std::uint64_t size = 0;
    ASSERT_TRUE(pf::GetItemInstallInfo(id, &size, &folder, nullptr));
    std::vector<std::string> uploaded;
    for (const auto& entry : fs::directory_iterator(folder))
        uploaded.push_back(entry.path().filename().string());
    std::sort(uploaded.begin(), uploaded.end());
    EXPECT_EQ(uploaded, (std::vector<std::string>{"Mine.playlist", "first.clvl", "notes.tmp-1"}));
}

TEST(WorkshopStart, FailedPlatformStartLeavesTheWrapperIdle) {
    Assets assets({{"one", levelWithId(1)}});
    LogCapture log;
    // The platform folder cannot be made: a file stands where it should go.
    writeFile(assets.root / "blocker", "");
    pf::setPlatformFolderOverride(assets.root / "blocker" / "platform");
    {
        GameInstance game(assets.root, false);
        EXPECT_EQ(game.steam->appId, 0u);
        game.steam->uploadPlaylist("T", assets.root.string(), "", "");
        EXPECT_FALSE(game.workshopStatus().uploading);
        pf::StoreStats();
        pump();
        EXPECT_FALSE(log.has("Stored stats"));
    }
    pf::setPlatformFolderOverride(std::nullopt);
}

} // namespace
