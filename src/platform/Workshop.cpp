/*
 * Keeps a local store of workshop items under platformFolder()/workshop-store, one folder per item
 * named by its decimal id, holding item.json (the record), an optional content/ folder and a
 * preview file. CreateItem, SubmitItemUpdate and RequestUGCDetails do their disk work at once,
 * then post the result on the client's callback queue under a new call number; it goes to the
 * handler bound to that number with detail::bindCall when SteamAPI_RunCallbacks runs. The SetItem*
 * calls gather changes under a handle from StartItemUpdate, and SubmitItemUpdate applies them
 * together. Item and content folders that are links count as absent, and linked files inside are
 * skipped.
 */
#include "platform/Workshop.h"

#include "base/Log.h"
#include "base/TextFile.h"
#include "platform/Paths.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace wirl::platform {
namespace {

constexpr const char* kItemFile = "item.json";
constexpr const char* kContentFolder = "content";
// Ids of new items count up from here, so they look like the platform's.
constexpr PublishedFileId kFirstItemId = 3000000001ull;

// An empty optional means that field is left as it is; `id` names the item being changed.
struct PendingUpdate {
    PublishedFileId id = 0;
    std::optional<std::string> title, description, contentFolder, previewFile;
    std::optional<int> visibility;
};

// `calls` maps a call number to its handler until delivery or unbindCall. Both counters are
// pre-incremented from 0, so the first number handed out is 1. A started update stays in `updates`
// until it is submitted. Each fail flag is spent by one call. Nothing here is reset by
// SteamAPI_Shutdown.
struct Store {
    std::map<SteamAPICall, detail::CallHandler> calls;
    SteamAPICall lastCall = 0;
    std::map<UGCUpdateHandle, PendingUpdate> updates;
    UGCUpdateHandle lastHandle = 0;
    Listeners<DownloadItemResult> downloads;
    bool failCreate = false, failSubmit = false, failDetails = false;
};

Store& store() {
    static Store s;
    return s;
}

// Seconds since the epoch, cut to 32 bits, the range parseItemFile accepts for times.
std::uint32_t now() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}

// A store folder name is the item id in plain decimal.
std::optional<PublishedFileId> idFromFolderName(const std::string& name) {
    // A leading zero is refused so each id has exactly one folder name ("0123" is not item 123);
    // 20 characters are enough for any 64-bit value.
    if (name.empty() || name.size() > 20 || name.front() == '0') return std::nullopt;
    PublishedFileId id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    // from_chars refuses signs and values too large for the type, and the whole name must be read:
    // "12a" is refused.
    if (ec != std::errc() || end != name.data() + name.size() || id == 0) return std::nullopt;
    return id;
}

fs::path itemFolder(PublishedFileId id) {
    return workshopStoreFolder() / std::to_string(id);
}

// One path part with no separators or control characters, so a preview named in item.json stays
// inside the item folder.
bool plainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c == '/' || c == '\\' || c < 0x20 || c == 0x7F;
    });
}

// The item's record; `why` says why there is none. An item folder that is a
// link is no item: nothing of the store is read through a link.
std::optional<ItemRecord> readRecord(PublishedFileId id, std::string* why = nullptr) {
    std::error_code ec;
    // symlink_status reports a link instead of following it; a missing folder fails here too.
    if (fs::symlink_status(itemFolder(id), ec).type() != fs::file_type::directory) {
        if (why)
            *why = "the item folder " + itemFolder(id).string() + " is not a folder (a link is not followed)";
        return std::nullopt;
    }
    ReadError error;
    const std::optional<std::string> text = readWholeFile(itemFolder(id) / kItemFile, &error);
    if (!text) {
        if (why) *why = error.message;
        return std::nullopt;
    }
    std::string reason;
    std::optional<ItemRecord> record = parseItemFile(*text, &reason);
    // The reason is prefixed with the file name, as in "item.json not JSON".
    if (!record && why) *why = kItemFile + std::string(" ") + reason;
    return record;
}

bool writeRecord(PublishedFileId id, const ItemRecord& record) {
    std::string error;
    if (writeFileAtomic(itemFolder(id) / kItemFile, formatItemFile(record), &error)) return true;
    logLine("Workshop: cannot write the item file of " + std::to_string(id) + ": " + error);
    return false;
}

// The regular files directly inside a folder (no links, no sub-folders, no
// temporary file of a save cut short), sorted by name.
std::vector<fs::path> plainFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statEc;
        if (it->symlink_status(statEc).type() == fs::file_type::regular &&
            !isTemporaryFileName(it->path().filename().string()))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every well-named folder with a readable record counts as subscribed; the disk is scanned on each
// call. Names that are not ids are skipped silently, while bad records are logged every time.
std::vector<PublishedFileId> subscribedItems() {
    std::vector<PublishedFileId> ids;
    if (!isUp()) return ids;
    std::error_code ec;
    for (fs::directory_iterator it(workshopStoreFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code dirEc;
        // is_directory follows links, but readRecord then refuses a linked item folder with a
        // logged reason.
        if (!it->is_directory(dirEc)) continue;
        const std::optional<PublishedFileId> id = idFromFolderName(it->path().filename().string());
        if (!id) continue;
        std::string why;
        if (readRecord(*id, &why))
            ids.push_back(*id);
        else
            logLine("Workshop: item " + std::to_string(*id) + " skipped: " + why);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The item's content folder when it is a real folder. A link there is
// skipped like the links inside it: an item never makes the game copy files
// from elsewhere.
std::optional<fs::path> contentFolder(PublishedFileId id) {
    const fs::path content = itemFolder(id) / kContentFolder;
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(content, ec).type();
    if (type == fs::file_type::directory) return content;
    if (type == fs::file_type::symlink)
        logLine("Workshop: the content of item " + std::to_string(id) +
                " is a link, skipped: " + content.string());
    return std::nullopt;
}

bool installed(PublishedFileId id) {
    return contentFolder(id).has_value();
}

// The number is handed out before the queue runs, and the closure looks the handler up at
// delivery, so the caller can bind it after this returns, as long as it does so before the next
// SteamAPI_RunCallbacks. The handler is moved out and erased before it runs; with no handler bound
// the result is dropped.
SteamAPICall post(std::any result, bool ioFailure) {
    const SteamAPICall call = ++store().lastCall;
    detail::callbackQueue().post([call, result = std::move(result), ioFailure] {
        Store& s = store();
        auto it = s.calls.find(call);
        if (it == s.calls.end()) return;
        detail::CallHandler handler = std::move(it->second);
        s.calls.erase(it);
        handler(result, ioFailure);
    });
    return call;
}

// Copies the plain files of `from` into a new folder `to` (which must not
// exist). On failure nothing of `to` is left.
bool copyFolderFiles(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    // create_directory returns false for a folder that already exists, which enforces that `to` is
    // new.
    if (!fs::create_directory(to, ec) || ec) {
        error = "cannot create " + to.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    // Only regular top-level files are copied; sub-folders and links are left behind. copy_file
    // with default options also fails when a target already exists.
    for (const fs::path& file : plainFiles(from)) {
        if (!fs::copy_file(file, to / file.filename(), ec) || ec) {
            error = "cannot copy " + file.string() + (ec ? ": " + ec.message() : "");
            fs::remove_all(to, ec);
            return false;
        }
    }
    return true;
}

// Replaces the item's content with the files of `source`: the new content is
// copied beside the old and only then put in its place.
int replaceContent(PublishedFileId id, const fs::path& source) {
    const fs::path folder = itemFolder(id);
    const fs::path content = folder / kContentFolder;
    const fs::path fresh = folder / "content.new";
    const fs::path old = folder / "content.old";
    std::error_code ec;
    fs::remove_all(fresh, ec);
    fs::remove_all(old, ec);
    std::string error;
    if (!copyFolderFiles(source, fresh, error)) {
        logLine("Workshop: " + error);
        return kResultFail;
    }
    const bool hadContent = fs::exists(content, ec);
    if (hadContent) fs::rename(content, old, ec);
    if (!ec) fs::rename(fresh, content, ec);
    if (ec) {
        logLine("Workshop: cannot put the new content of " + std::to_string(id) +
                " in place: " + ec.message());
        std::error_code ignored;
        if (hadContent && !fs::exists(content, ignored)) fs::rename(old, content, ignored);
        fs::remove_all(fresh, ignored);
        return kResultFail;
    }
    fs::remove_all(old, ec);
    return kResultOK;
}

// Copies the preview into the item folder; returns its file name there.
std::optional<std::string> storePreview(PublishedFileId id, const fs::path& source) {
    // The extension is kept only if it is at most five bytes with the dot and alphanumeric after
    // it: ".png" gives "preview.png", ".PNG" is kept, and ".jpeg~" gives plain "preview". The copy
    // goes to a ".tmp" file first and is renamed over the target, so an earlier preview of the
    // same name is replaced whole.
    std::string extension = source.extension().string();
    const bool plainExtension =
        extension.size() <= 5 &&
        std::all_of(extension.begin() + (extension.empty() ? 0 : 1), extension.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
    if (!plainExtension) extension.clear();
    const std::string name = "preview" + extension;
    const fs::path target = itemFolder(id) / name;
    const fs::path temporary = itemFolder(id) / (name + ".tmp");
    std::error_code ec;
    fs::remove(temporary, ec);
    if (!fs::copy_file(source, temporary, ec) || ec) {
        logLine("Workshop: cannot copy the preview " + source.string() + (ec ? ": " + ec.message() : ""));
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        logLine("Workshop: cannot put the preview of " + std::to_string(id) + " in place: " + ec.message());
        fs::remove(temporary, ec);
        return std::nullopt;
    }
    return name;
}

// The record and both sources are checked before anything changes, so a missing source gives
// kResultFileNotFound with the disk untouched. Content is replaced first, then the preview, then
// the record. A preview failure does not undo content already replaced. timeUpdated is set even
// when the update changes nothing else.
int applyUpdate(const PendingUpdate& update) {
    std::optional<ItemRecord> record = readRecord(update.id);
    if (!record) return kResultFileNotFound;
    std::error_code ec;
    if (update.contentFolder && !fs::is_directory(*update.contentFolder, ec)) return kResultFileNotFound;
    if (update.previewFile && !fs::is_regular_file(*update.previewFile, ec)) return kResultFileNotFound;
    if (update.contentFolder) {
        const int result = replaceContent(update.id, *update.contentFolder);
        if (result != kResultOK) return result;
    }
    if (update.previewFile) {
        std::optional<std::string> name = storePreview(update.id, *update.previewFile);
        if (!name) return kResultFail;
        record->previewFile = *name;
    }
    if (update.title) record->title = *update.title;
    if (update.description) record->description = *update.description;
    if (update.visibility) record->visibility = *update.visibility;
    record->timeUpdated = now();
    return writeRecord(update.id, *record) ? kResultOK : kResultFail;
}

// The pointer stays valid until the entry is erased from the map.
PendingUpdate* findUpdate(UGCUpdateHandle handle) {
    auto it = store().updates.find(handle);
    return it == store().updates.end() ? nullptr : &it->second;
}

} // namespace

// Missing keys keep ItemRecord's defaults and unknown keys are ignored; a key that is present must
// have the right type and range. Lengths are counted in bytes. The preview must be a plainName so
// it cannot leave the item folder.
std::optional<ItemRecord> parseItemFile(std::string_view text, std::string* why) {
    auto refuse = [why](const std::string& reason) -> std::optional<ItemRecord> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const nlohmann::json item = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (item.is_discarded()) return refuse("not JSON");
    if (!item.is_object()) return refuse("not a JSON object");
    ItemRecord record;
    auto text_field = [&](const char* key, std::string& out, std::size_t limit) {
        auto it = item.find(key);
        if (it == item.end()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return out.size() <= limit;
    };
    // The range is checked on the 64-bit value before the cast, so an out-of-range value is
    // refused rather than cut.
    auto number = [&](const char* key, auto& out, std::uint64_t max) {
        auto it = item.find(key);
        if (it == item.end()) return true;
        if (!it->is_number_unsigned() || it->get<std::uint64_t>() > max) return false;
        out = static_cast<std::remove_reference_t<decltype(out)>>(it->get<std::uint64_t>());
        return true;
    };
    if (!text_field("title", record.title, kMaxTitleBytes)) return refuse("title is not a short string");
    if (!text_field("description", record.description, kMaxDescriptionBytes))
        return refuse("description is not a string of at most 8000 bytes");
    if (!text_field("preview", record.previewFile, 255) ||
        (!record.previewFile.empty() && !plainName(record.previewFile)))
        return refuse("preview is not a plain file name");
    if (!number("visibility", record.visibility, kVisibilityPrivate))
        return refuse("visibility is not 0, 1 or 2");
    if (!number("owner", record.owner, UINT64_MAX)) return refuse("owner is not an id");
    if (!number("timeCreated", record.timeCreated, UINT32_MAX) ||
        !number("timeUpdated", record.timeUpdated, UINT32_MAX))
        return refuse("a time is not a 32-bit count of seconds");
    return record;
}

// Every field is written, empty ones included. Invalid UTF-8 is replaced instead of throwing, so
// parseItemFile reads the output back.
std::string formatItemFile(const ItemRecord& record) {
    const nlohmann::json item = {
        {"title", record.title},
        {"description", record.description},
        {"visibility", record.visibility},
        {"owner", record.owner},
        {"timeCreated", record.timeCreated},
        {"timeUpdated", record.timeUpdated},
        {"preview", record.previewFile},
    };
    return item.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

fs::path workshopStoreFolder() {
    return platformFolder() / "workshop-store";
}

// Only this app and the community type are accepted. The new id is one past the largest id-named
// entry at or above kFirstItemId: with 3000000001 and 3000000007 present it is 3000000008. When
// the folder or its record cannot be made, the result keeps CreateItemResult's default fields and
// a half-made folder is removed.
SteamAPICall CreateItem(std::uint32_t appId, WorkshopFileType type) {
    if (!isUp() || appId != kAppId || type != kWorkshopFileTypeCommunity) return kInvalidAPICall;
    Store& s = store();
    // The forced failure is reported as an I/O failure, and no item is made.
    if (std::exchange(s.failCreate, false)) return post(CreateItemResult{}, true);
    const fs::path folder = workshopStoreFolder();
    if (!ensureFolder(folder)) {
        logLine("Workshop: the store " + folder.string() + " cannot be created");
        return post(CreateItemResult{}, false);
    }
    PublishedFileId id = kFirstItemId;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (const auto taken = idFromFolderName(it->path().filename().string()); taken && *taken >= id)
            id = *taken + 1;
    CreateItemResult result;
    if (!fs::create_directory(itemFolder(id), ec) || ec) {
        logLine("Workshop: cannot create the item folder " + itemFolder(id).string());
        return post(result, false);
    }
    ItemRecord record;
    record.owner = GetSteamID();
    record.timeCreated = record.timeUpdated = now();
    if (!writeRecord(id, record)) {
        fs::remove_all(itemFolder(id), ec);
        return post(result, false);
    }
    result.result = kResultOK;
    result.publishedFileId = id;
    return post(result, false);
}

// The item must have a readable record. The handle stays valid until SubmitItemUpdate, and none of
// the setters check that the client is up.
UGCUpdateHandle StartItemUpdate(std::uint32_t appId, PublishedFileId id) {
    if (!isUp() || appId != kAppId || !readRecord(id)) return kInvalidUpdateHandle;
    Store& s = store();
    const UGCUpdateHandle handle = ++s.lastHandle;
    s.updates[handle].id = id;
    return handle;
}

bool SetItemTitle(UGCUpdateHandle handle, const std::string& title) {
    PendingUpdate* update = findUpdate(handle);
    if (!update || title.size() > kMaxTitleBytes) return false;
    update->title = title;
    return true;
}

bool SetItemDescription(UGCUpdateHandle handle, const std::string& description) {
    PendingUpdate* update = findUpdate(handle);
    if (!update || description.size() > kMaxDescriptionBytes) return false;
    update->description = description;
    return true;
}

bool SetItemVisibility(UGCUpdateHandle handle, Visibility visibility) {
    PendingUpdate* update = findUpdate(handle);
    if (!update || visibility < kVisibilityPublic || visibility > kVisibilityPrivate) return false;
    update->visibility = visibility;
    return true;
}

// The path is only stored; whether it is a folder is checked when the update is submitted.
bool SetItemContent(UGCUpdateHandle handle, const std::string& contentFolder) {
    PendingUpdate* update = findUpdate(handle);
    if (!update || contentFolder.empty()) return false;
    update->contentFolder = contentFolder;
    return true;
}

bool SetItemPreview(UGCUpdateHandle handle, const std::string& previewFile) {
    PendingUpdate* update = findUpdate(handle);
    if (!update || previewFile.empty()) return false;
    update->previewFile = previewFile;
    return true;
}

// The update is taken out of the map before anything else, so the handle is spent whatever the
// outcome; a forced failure drops the update unapplied. changeNote is not used.
SteamAPICall SubmitItemUpdate(UGCUpdateHandle handle, const std::string& changeNote) {
    (void)changeNote;
    Store& s = store();
    auto it = s.updates.find(handle);
    if (!isUp() || it == s.updates.end()) return kInvalidAPICall;
    const PendingUpdate update = std::move(it->second);
    s.updates.erase(it);
    SubmitItemUpdateResult result;
    result.publishedFileId = update.id;
    if (std::exchange(s.failSubmit, false)) return post(result, true);
    result.result = applyUpdate(update);
    return post(result, false);
}

std::uint32_t GetNumSubscribedItems() {
    return static_cast<std::uint32_t>(subscribedItems().size());
}

// Copies at most maxEntries ids in ascending order and returns how many were copied; a null array
// gives 0.
std::uint32_t GetSubscribedItems(PublishedFileId* ids, std::uint32_t maxEntries) {
    if (!ids) return 0;
    const std::vector<PublishedFileId> all = subscribedItems();
    const std::size_t n = std::min<std::size_t>(all.size(), maxEntries);
    std::copy_n(all.begin(), n, ids);
    return static_cast<std::uint32_t>(n);
}

// Any item with a readable record is subscribed; it is also installed when its content is a real
// folder.
std::uint32_t GetItemState(PublishedFileId id) {
    if (!isUp() || !readRecord(id)) return kItemStateNone;
    return kItemStateSubscribed | (installed(id) ? kItemStateInstalled : 0u);
}

bool GetItemInstallInfo(PublishedFileId id, std::uint64_t* sizeOnDisk, std::string* folder,
                        std::uint32_t* timeStamp) {
    if (!isUp() || !installed(id)) return false;
    const std::optional<ItemRecord> record = readRecord(id);
    if (!record) return false;
    const std::optional<fs::path> content = contentFolder(id);
    if (!content) return false;
    // Sums only the plain top-level files; a file whose size cannot be read adds 0.
    if (sizeOnDisk) {
        *sizeOnDisk = 0;
        for (const fs::path& file : plainFiles(*content)) {
            std::error_code ec;
            const std::uintmax_t size = fs::file_size(file, ec);
            if (!ec) *sizeOnDisk += size;
        }
    }
    if (folder) *folder = content->string();
    if (timeStamp) *timeStamp = record->timeUpdated;
    return true;
}

// maxAgeSeconds is not used. A missing record gives kResultFileNotFound with only the id filled
// in.
SteamAPICall RequestUGCDetails(PublishedFileId id, std::uint32_t maxAgeSeconds) {
    (void)maxAgeSeconds;
    if (!isUp()) return kInvalidAPICall;
    RequestUGCDetailsResult answer;
    answer.details.publishedFileId = id;
    if (std::exchange(store().failDetails, false)) return post(answer, true);
    const std::optional<ItemRecord> record = readRecord(id);
    if (!record) {
        answer.details.result = kResultFileNotFound;
        return post(answer, false);
    }
    UGCDetails& d = answer.details;
    d.result = kResultOK;
    d.title = record->title;
    d.description = record->description;
    d.visibility = record->visibility;
    d.owner = record->owner;
    d.timeCreated = record->timeCreated;
    d.timeUpdated = record->timeUpdated;
    const std::optional<fs::path> content = contentFolder(id);
    // fileName and fileSize come from the first ".playlist" file in name order; the extension
    // check is case-sensitive.
    for (const fs::path& file : content ? plainFiles(*content) : std::vector<fs::path>{}) {
        if (file.extension() != ".playlist") continue;
        d.fileName = file.filename().string();
        std::error_code ec;
        d.fileSize = fs::file_size(file, ec);
        break;
    }
    return post(answer, false);
}

// Nothing is downloaded. The answer, kResultOK when the content folder exists and
// kResultFileNotFound otherwise, goes to the download listeners on the next queue run, not to a
// call handler. False when the item has no readable record.
bool DownloadItem(PublishedFileId id, bool highPriority) {
    (void)highPriority;
    if (!isUp() || !readRecord(id)) return false;
    DownloadItemResult result{kAppId, id, installed(id) ? int{kResultOK} : int{kResultFileNotFound}};
    detail::callbackQueue().post([result] { store().downloads.emit(result); });
    return true;
}

ListenerId onDownloadItemResult(DownloadItemListener listener) {
    return store().downloads.add(std::move(listener));
}

bool removeWorkshopListener(ListenerId id) {
    return store().downloads.remove(id);
}

std::string itemPageUrl(PublishedFileId id) {
    return "wirl://workshop/item/" + std::to_string(id);
}

namespace detail {

// Replaces any handler already bound to that number.
void bindCall(SteamAPICall call, CallHandler handler) {
    store().calls[call] = std::move(handler);
}

void unbindCall(SteamAPICall call) {
    store().calls.erase(call);
}

// The flag is spent by the next call of that kind that passes its own checks: the up, app and type
// checks for CreateItem, a known handle for SubmitItemUpdate, and the up check for
// RequestUGCDetails.
void failNextCall(FailingCall call) {
    Store& s = store();
    switch (call) {
    case FailingCall::CreateItem:
        s.failCreate = true;
        break;
    case FailingCall::SubmitItemUpdate:
        s.failSubmit = true;
        break;
    case FailingCall::RequestUGCDetails:
        s.failDetails = true;
        break;
    }
}

} // namespace detail
} // namespace wirl::platform
