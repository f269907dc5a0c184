/*
 * Tests the platform Workshop layer against a local item store, where asynchronous calls answer
 * only when SteamAPI_RunCallbacks pumps their results into CallResult slots. Each fixture run
 * points the platform folder at its own temporary root, sends the log into a string stream, and
 * starts a fresh client session over that folder. The create, submit and upload helpers follow the
 * order the calls need: create an item, open an update handle for it, set fields on the handle,
 * then submit it once. Other tests check the store's item.json reader and writer, and how links,
 * stray names and plain files in the store folder are handled.
 */
#include "TempFolder.h"
#include "base/Log.h"
#include "platform/PlatformClient.h"
#include "platform/Workshop.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using namespace wirl::platform;
using wirl::test::readFile;
using wirl::test::TempFolder;
using wirl::test::writeFile;

namespace {

class WorkshopTest : public testing::Test {
protected:
    void SetUp() override {
        // The client is shut down first and only started after the folder override and log stream
        // are set, so the new session reads and writes under this test's root and logs into log,
        // whatever an earlier test left running.
        SteamAPI_Shutdown();
        setPlatformFolderOverride(root / "platform");
        wirl::setLogStream(&log);
        ASSERT_TRUE(SteamAPI_Init());
    }
    void TearDown() override {
        // This undoes SetUp in reverse order. Clearing the log stream matters because it points at
        // the log member, which is destroyed with the fixture.
        SteamAPI_Shutdown();
        setPlatformFolderOverride(std::nullopt);
        wirl::setLogStream(nullptr);
    }

    // A playlist folder to upload.
    fs::path playlist(const std::string& name = "Mine") {
        // The playlist file lists the two level files written beside it.
        const fs::path folder = root / "upload" / name;
        // The files total 18 bytes: 8 for the playlist, 4 for One.clvl and 6 for Two.clvl, which
        // is the size the first test expects.
        writeFile(folder / (name + ".playlist"), "One\nTwo\n");
        writeFile(folder / "One.clvl", "8 1\n");
        // The explicit length of 6 keeps the NUL and 0xff bytes, which a plain string literal
        // would cut at the NUL. This lets a byte comparison show that installed content is copied
        // as binary.
        writeFile(folder / "Two.clvl", std::string("8 2\n\0\xff", 6));
        return folder;
    }

    PublishedFileId create() {
        CallResult<CreateItemResult> slot;
        PublishedFileId id = 0;
        // The lambda writes the id by reference, so the pump must deliver the answer while slot is
        // still alive. If no answer arrives, the helper returns 0.
        slot.set(CreateItem(kAppId, kWorkshopFileTypeCommunity), [&](const CreateItemResult& r, bool io) {
            EXPECT_FALSE(io);
            EXPECT_EQ(r.result, kResultOK);
            id = r.publishedFileId;
        });
        SteamAPI_RunCallbacks();
        return id;
    }

    // Submits one update and returns its result code (-1: no answer, 0: I/O failure).
    int submit(UGCUpdateHandle handle) {
        CallResult<SubmitItemUpdateResult> slot;
        int code = -1;
        // The code stays -1 when no answer is pumped, becomes 0 on an I/O failure, and otherwise
        // takes the result code from the answer.
        slot.set(SubmitItemUpdate(handle, "_"),
                 [&](const SubmitItemUpdateResult& r, bool io) { code = io ? 0 : r.result; });
        SteamAPI_RunCallbacks();
        return code;
    }

    // Each step is expected to succeed. The returned id names an item that is subscribed and
    // installed with the given content.
    PublishedFileId upload(const std::string& title, const fs::path& content) {
        const PublishedFileId id = create();
        const UGCUpdateHandle h = StartItemUpdate(kAppId, id);
        EXPECT_TRUE(SetItemTitle(h, title));
        EXPECT_TRUE(SetItemContent(h, content.string()));
        EXPECT_EQ(submit(h), kResultOK);
        return id;
    }

    // Each test gets a fresh root, so the store and the uploads never carry over between tests.
    TempFolder root;
    std::ostringstream log;
};

// The content folder also holds a sub-folder and a link to a system file. The install must leave
// both out.
TEST_F(WorkshopTest, UploadedPlaylistIsSubscribedInstalledAndDescribed) {
    const fs::path content = playlist();
    fs::create_directories(content / "sub");
    fs::create_symlink("/etc/hostname", content / "link");
    writeFile(root / "shot.jpg", "JPEGDATA");

    CallResult<CreateItemResult> created;
    PublishedFileId id = 0;
    created.set(CreateItem(kAppId, kWorkshopFileTypeCommunity),
                [&](const CreateItemResult& r, bool) { id = r.publishedFileId; });
    // Nothing is delivered inside CreateItem; the callback runs only during the pump below.
    EXPECT_EQ(id, 0u) << "the answer comes from the callback pump, never inside the call";
    SteamAPI_RunCallbacks();
    ASSERT_NE(id, 0u);
    // After it has delivered its one answer, the slot is no longer active.
    EXPECT_FALSE(created.isActive());

    const UGCUpdateHandle h = StartItemUpdate(kAppId, id);
    ASSERT_NE(h, kInvalidUpdateHandle);
    EXPECT_TRUE(SetItemTitle(h, "My Levels"));
    EXPECT_TRUE(SetItemDescription(h, "Two levels"));
    EXPECT_TRUE(SetItemVisibility(h, kVisibilityPublic));
    EXPECT_TRUE(SetItemContent(h, content.string()));
    EXPECT_TRUE(SetItemPreview(h, (root / "shot.jpg").string()));
    EXPECT_EQ(submit(h), kResultOK);
    // Submitting the same handle again yields no answer at all, so the helper returns -1.
    EXPECT_EQ(submit(h), -1) << "a submitted handle is spent";

    PublishedFileId ids[4] = {};
    ASSERT_EQ(GetSubscribedItems(ids, 4), 1u);
    EXPECT_EQ(ids[0], id);
    // The state is a bit set, so a subscribed and installed item has both flags.
    EXPECT_EQ(GetItemState(id), kItemStateSubscribed | kItemStateInstalled);
    std::uint64_t size = 0;
    std::string folder;
    std::uint32_t stamp = 0;
    ASSERT_TRUE(GetItemInstallInfo(id, &size, &folder, &stamp));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Mine.playlist", "One.clvl", "Two.clvl"}))
        << "plain files only: no sub-folders, no links";
    EXPECT_EQ(readFile(fs::path(folder) / "Two.clvl"), readFile(content / "Two.clvl"));
    // The expected size is 8 + 4 + 6 = 18 bytes from the three plain files. The skipped sub-folder
    // and link add nothing.
    EXPECT_EQ(size, 8u + 4u + 6u);
    // The preview is copied into the item's store folder, workshopStoreFolder()/<id>, under the
    // fixed name preview.jpg.
    EXPECT_EQ(readFile(workshopStoreFolder() / std::to_string(id) / "preview.jpg"), "JPEGDATA");

    CallResult<RequestUGCDetailsResult> details;
    UGCDetails got;
    details.set(RequestUGCDetails(id, 60), [&](const RequestUGCDetailsResult& r, bool) { got = r.details; });
    SteamAPI_RunCallbacks();
    EXPECT_EQ(got.result, kResultOK);
    EXPECT_EQ(got.title, "My Levels");
    EXPECT_EQ(got.description, "Two levels");
    EXPECT_EQ(got.visibility, kVisibilityPublic);
    // fileName is the playlist file's name, not the item's title.
    EXPECT_EQ(got.fileName, "Mine.playlist");
    EXPECT_EQ(got.owner, GetSteamID());

    // The store outlives the client.
    SteamAPI_Shutdown();
    // After a restart over the same folder, the item is still subscribed and installed, because
    // its state lives in the store on disk.
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_EQ(GetItemState(id), kItemStateSubscribed | kItemStateInstalled);
}

// Each case submits a full update that must be refused as a whole. The installed playlist, the
// install folder's file list and the stored title must all stay as the first upload left them.
TEST_F(WorkshopTest, RefusedUpdatesLeaveTheItemAsItWas) {
    const PublishedFileId id = upload("First", playlist());
    std::string folder;
    ASSERT_TRUE(GetItemInstallInfo(id, nullptr, &folder, nullptr));
    const std::string before = readFile(fs::path(folder) / "Mine.playlist");

    struct Case {
        const char* what;
        std::string content, preview;
        int result;
    };
    const Case cases[] = {
        {"missing content folder", (root / "nowhere").string(), "", kResultFileNotFound},
        {"missing preview", playlist("Other").string(), (root / "none.jpg").string(), kResultFileNotFound},
    };
    for (const Case& c : cases) {
        const UGCUpdateHandle h = StartItemUpdate(kAppId, id);
        SetItemTitle(h, "Changed");
        SetItemContent(h, c.content);
        if (!c.preview.empty()) SetItemPreview(h, c.preview);
        EXPECT_EQ(submit(h), c.result) << c.what;
        EXPECT_EQ(readFile(fs::path(folder) / "Mine.playlist"), before) << c.what;
        EXPECT_FALSE(fs::exists(fs::path(folder) / "Other.playlist")) << c.what;
        std::optional<ItemRecord> record =
            parseItemFile(readFile(workshopStoreFolder() / std::to_string(id) / "item.json"));
        ASSERT_TRUE(record) << c.what;
        EXPECT_EQ(record->title, "First") << c.what;
    }

    // Out of range or unknown: refused at once.
    const UGCUpdateHandle h = StartItemUpdate(kAppId, id);
    // Values one byte over the limits make the setters return false at once, before any submit.
    EXPECT_FALSE(SetItemTitle(h, std::string(kMaxTitleBytes + 1, 'x')));
    EXPECT_FALSE(SetItemDescription(h, std::string(kMaxDescriptionBytes + 1, 'x')));
    // h + 100 names no open handle, so the setter refuses it.
    EXPECT_FALSE(SetItemTitle(h + 100, "x"));
    // Starting an update needs both a known item id and the same app id. CreateItem also refuses
    // any other app id at once.
    EXPECT_EQ(StartItemUpdate(kAppId, id + 1000), kInvalidUpdateHandle);
    EXPECT_EQ(StartItemUpdate(kAppId + 1, id), kInvalidUpdateHandle);
    EXPECT_EQ(CreateItem(kAppId + 1, kWorkshopFileTypeCommunity), kInvalidAPICall);
}

// An item made without content is subscribed but has no install folder. A DownloadItem call for it
// is accepted, but its result reaches the listener only during the pump, and it reports
// FileNotFound.
TEST_F(WorkshopTest, ItemWithoutContentIsSubscribedButNotInstalled) {
    const PublishedFileId id = create();
    EXPECT_EQ(GetItemState(id), kItemStateSubscribed);
    EXPECT_FALSE(GetItemInstallInfo(id, nullptr, nullptr, nullptr));
    std::vector<DownloadItemResult> heard;
    const ListenerId listener =
        onDownloadItemResult([&](const DownloadItemResult& r) { heard.push_back(r); });
    EXPECT_TRUE(DownloadItem(id, true));
    // An unknown id is refused at once and sends nothing to the listener.
    EXPECT_FALSE(DownloadItem(id + 1000, true));
    EXPECT_TRUE(heard.empty());
    SteamAPI_RunCallbacks();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].publishedFileId, id);
    EXPECT_EQ(heard[0].result, kResultFileNotFound);
    EXPECT_TRUE(removeWorkshopListener(listener));
}

// The stray folder names are non-numeric, a leading zero, zero, digits with a suffix, and a number
// too large for 64 bits. Folder 42 holds unreadable JSON and 43 is a plain file; none of these
// count as items.
TEST_F(WorkshopTest, StoreListsItsItemsInIdOrderAndIgnoresStrayFolders) {
    std::vector<PublishedFileId> made;
    for (int i = 0; i < 20; ++i) made.push_back(create());
    for (const char* stray : {"abc", "007", "0", "12x", "99999999999999999999999"})
        fs::create_directories(workshopStoreFolder() / stray);
    fs::create_directories(workshopStoreFolder() / "42");
    writeFile(workshopStoreFolder() / "42" / "item.json", "{ not json");
    writeFile(workshopStoreFolder() / "43", "a file, not a folder");

    EXPECT_EQ(GetNumSubscribedItems(), 20u);
    std::vector<PublishedFileId> ids(16);
    // With room for 16 of the 20 items, exactly 16 are written. Since ids grow, these are the
    // first 16 items made, in id order.
    ASSERT_EQ(GetSubscribedItems(ids.data(), 16), 16u);
    EXPECT_TRUE(std::is_sorted(made.begin(), made.end())) << "new items get growing ids";
    EXPECT_EQ(ids, std::vector<PublishedFileId>(made.begin(), made.begin() + 16));
    EXPECT_EQ(GetItemState(42), kItemStateNone);
}

TEST_F(WorkshopTest, CallResultsArriveOnceAndNeverAfterTheirSlotIsGone) {
    int calls = 0;
    {
        // The slot is destroyed before the pump runs, so its callback must never run, although the
        // item is still created.
        CallResult<CreateItemResult> slot;
        slot.set(CreateItem(kAppId, kWorkshopFileTypeCommunity),
                 [&](const CreateItemResult&, bool) { ++calls; });
    }
    SteamAPI_RunCallbacks();
    EXPECT_EQ(calls, 0);

    CallResult<CreateItemResult> slot;
    bool io = false;
    // failNextCall makes the next CreateItem answer with an I/O failure and a zero id, instead of
    // making an item.
    detail::failNextCall(detail::FailingCall::CreateItem);
    slot.set(CreateItem(kAppId, kWorkshopFileTypeCommunity), [&](const CreateItemResult& r, bool failure) {
        ++calls;
        io = failure;
        EXPECT_EQ(r.publishedFileId, 0u);
    });
    SteamAPI_RunCallbacks();
    // A second pump shows the answer is delivered only once.
    SteamAPI_RunCallbacks();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(io);
    // The one item is the one from the destroyed slot; the failed call added none.
    EXPECT_EQ(GetNumSubscribedItems(), 1u) << "only the first item was made";
}

TEST_F(WorkshopTest, NothingWorksWhileTheClientIsDown) {
    // Once the client is shut down, every call is refused or reports nothing, even for an item
    // that exists in the store.
    const PublishedFileId id = upload("Kept", playlist());
    SteamAPI_Shutdown();
    EXPECT_EQ(CreateItem(kAppId, kWorkshopFileTypeCommunity), kInvalidAPICall);
    EXPECT_EQ(StartItemUpdate(kAppId, id), kInvalidUpdateHandle);
    EXPECT_EQ(GetNumSubscribedItems(), 0u);
    EXPECT_EQ(GetItemState(id), kItemStateNone);
    EXPECT_EQ(RequestUGCDetails(id, 60), kInvalidAPICall);
    EXPECT_FALSE(DownloadItem(id, true));
}

// The round trip uses edge values: a non-ASCII title, an embedded newline, the largest 64-bit
// owner and the largest 32-bit time.
TEST(WorkshopItemFile, ReadsOnlyWellFormedRecords) {
    ItemRecord record;
    record.title = "Grüße";
    record.description = "line\nline";
    record.visibility = kVisibilityFriendsOnly;
    record.owner = 18446744073709551615ull;
    record.timeCreated = 1;
    record.timeUpdated = 4294967295u;
    record.previewFile = "preview.jpg";
    const std::optional<ItemRecord> back = parseItemFile(formatItemFile(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, record.title);
    EXPECT_EQ(back->description, record.description);
    EXPECT_EQ(back->visibility, record.visibility);
    EXPECT_EQ(back->owner, record.owner);
    EXPECT_EQ(back->timeUpdated, record.timeUpdated);
    EXPECT_EQ(back->previewFile, record.previewFile);
    // An empty object parses, because every field has a default.
    EXPECT_TRUE(parseItemFile("{}")) << "every field has a default";

    // Each text must be refused and must fill in a reason. The cases cover syntax, top-level type,
    // field type, title length, preview names that are paths or leave the folder, visibility
    // range, a negative owner, and times beyond 32 bits.
    const std::pair<const char*, std::string> refused[] = {
        {"not JSON", "{ title"},
        {"not an object", "[1, 2]"},
        {"title not a string", R"({"title": 5})"},
        {"title too long", R"({"title": ")" + std::string(kMaxTitleBytes + 1, 'x') + "\"}"},
        {"preview leaves the folder", R"({"preview": "../../etc/passwd"})"},
        {"preview is a path", R"({"preview": "a/b.jpg"})"},
        {"visibility out of range", R"({"visibility": 3})"},
        {"negative owner", R"({"owner": -1})"},
        {"time beyond 32 bits", R"({"timeUpdated": 4294967296})"},
    };
    for (const auto& [what, text] : refused) {
        std::string why;
        EXPECT_FALSE(parseItemFile(text, &why)) << what;
        EXPECT_FALSE(why.empty()) << what;
    }
}

} // namespace

// Nothing of the store is read through a link: an item whose content folder
// (or whose whole folder) is a link to files elsewhere is skipped with a log
// line, as the links inside a content folder are; an item file that is a
// folder is skipped by name.
TEST_F(WorkshopTest, LinkedContentAndItemFoldersAreSkipped) {
    const fs::path elsewhere = playlist("Elsewhere");
    const PublishedFileId linkedContent = create();
    // The item's content folder is replaced by a link to a playlist folder outside the store.
    fs::create_directory_symlink(elsewhere,
                                 workshopStoreFolder() / std::to_string(linkedContent) / "content");
    const PublishedFileId linkedItem = upload("Real", playlist());
    const fs::path real = workshopStoreFolder() / std::to_string(linkedItem);
    // The alias has a numeric folder name, but it is a link to a real item's folder, so the scan
    // must skip it rather than list the item twice.
    const fs::path alias = workshopStoreFolder() / std::to_string(linkedItem + 100);
    fs::create_directory_symlink(real, alias);
    const PublishedFileId folderRecord = create();
    const fs::path record = workshopStoreFolder() / std::to_string(folderRecord) / "item.json";
    fs::remove(record);
    // The record path is made a folder, so the item has no readable record and its state is None.
    fs::create_directories(record);

    EXPECT_EQ(GetItemState(linkedContent), kItemStateSubscribed) << "subscribed, never installed";
    std::string folder;
    EXPECT_FALSE(GetItemInstallInfo(linkedContent, nullptr, &folder, nullptr));
    EXPECT_TRUE(folder.empty());
    EXPECT_NE(log.str().find("content of item " + std::to_string(linkedContent) + " is a link, skipped"),
              std::string::npos)
        << log.str();
    CallResult<RequestUGCDetailsResult> details;
    UGCDetails got;
    details.set(RequestUGCDetails(linkedContent, 60),
                [&](const RequestUGCDetailsResult& r, bool) { got = r.details; });
    SteamAPI_RunCallbacks();
    EXPECT_EQ(got.fileName, "") << "no file is named through the link";

    EXPECT_EQ(GetItemState(linkedItem), kItemStateSubscribed | kItemStateInstalled);
    EXPECT_EQ(GetItemState(linkedItem + 100), kItemStateNone);
    EXPECT_EQ(GetItemState(folderRecord), kItemStateNone);
    PublishedFileId ids[8] = {};
    // Only linkedContent and linkedItem are listed. The aliased id and the item whose record is a
    // folder both drop out.
    ASSERT_EQ(GetSubscribedItems(ids, 8), 2u);
    EXPECT_EQ(ids[0], linkedContent);
    EXPECT_EQ(ids[1], linkedItem);
    EXPECT_NE(log.str().find("item.json\" is a folder, not a file"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("item " + std::to_string(linkedItem + 100) + " skipped"), std::string::npos)
        << log.str();
}
