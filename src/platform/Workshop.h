#pragma once
#include "platform/CallbackQueue.h"
#include "platform/PlatformClient.h"

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Workshop of our platform client: a local store of items in the
// platform folder, "workshop-store/<published file id>/", each holding an
// item file ("item.json": title, description, visibility, owner, times), the
// preview image and, once an update was submitted, the uploaded files in
// "content/". Every item of the store counts as subscribed; one with content
// counts as installed. Calls that answer later hand back a call id; bind it to
// a CallResult to get the answer from SteamAPI_RunCallbacks in a later frame.
namespace wirl::platform {

using PublishedFileId = std::uint64_t;
using UGCUpdateHandle = std::uint64_t;
using SteamAPICall = std::uint64_t;

inline constexpr SteamAPICall kInvalidAPICall = 0;
inline constexpr UGCUpdateHandle kInvalidUpdateHandle = 0;

// Result codes beyond those of PlatformClient.h.
enum WorkshopResultCode : int {
    kResultFileNotFound = 9,
    kResultInvalidParam = 8,
};

enum WorkshopFileType : int { kWorkshopFileTypeCommunity = 0 };

enum Visibility : int { kVisibilityPublic = 0, kVisibilityFriendsOnly = 1, kVisibilityPrivate = 2 };

// Item state bits.
enum ItemState : std::uint32_t {
    kItemStateNone = 0,
    kItemStateSubscribed = 1,
    kItemStateInstalled = 4,
};

// Limits of the texts an item keeps.
inline constexpr std::size_t kMaxTitleBytes = 128;
inline constexpr std::size_t kMaxDescriptionBytes = 8000;

struct CreateItemResult {
    int result = kResultFail;
    PublishedFileId publishedFileId = 0;
    bool userNeedsToAcceptWorkshopLegalAgreement = false;
};

struct SubmitItemUpdateResult {
    int result = kResultFail;
    bool userNeedsToAcceptWorkshopLegalAgreement = false;
    PublishedFileId publishedFileId = 0;
};

struct UGCDetails {
    PublishedFileId publishedFileId = 0;
    int result = kResultFail;
    std::string title;
    std::string description;
    int visibility = kVisibilityPrivate;
    std::uint64_t owner = 0;
    std::uint32_t timeCreated = 0;
    std::uint32_t timeUpdated = 0;
    // The item's main file: the playlist file among its content, else empty.
    std::string fileName;
    std::uint64_t fileSize = 0;
};

struct RequestUGCDetailsResult {
    UGCDetails details;
    bool cachedData = false;
};

struct DownloadItemResult {
    std::uint32_t appId = 0;
    PublishedFileId publishedFileId = 0;
    int result = kResultFail;
};

// The item file, as kept in the store.
struct ItemRecord {
    std::string title;
    std::string description;
    int visibility = kVisibilityPrivate;
    std::uint64_t owner = 0;
    std::uint32_t timeCreated = 0;
    std::uint32_t timeUpdated = 0;
    std::string previewFile; // file name inside the item folder, or empty
};

// Reads an item file. Nothing when the text is not a usable item record;
// `why` (when given) then says what is wrong.
std::optional<ItemRecord> parseItemFile(std::string_view text, std::string* why = nullptr);
std::string formatItemFile(const ItemRecord& record);

// The store folder: platformFolder()/"workshop-store".
std::filesystem::path workshopStoreFolder();

// --- creating and updating items (while the client is up) ---
// Makes a new, empty item owned by the user. kInvalidAPICall while down or
// for another app id.
SteamAPICall CreateItem(std::uint32_t appId, WorkshopFileType type);
// kInvalidUpdateHandle while down or for an item the store does not hold.
UGCUpdateHandle StartItemUpdate(std::uint32_t appId, PublishedFileId id);
// Each is false for an unknown handle or a value out of range (a title longer
// than kMaxTitleBytes, a description longer than kMaxDescriptionBytes).
bool SetItemTitle(UGCUpdateHandle handle, const std::string& title);
bool SetItemDescription(UGCUpdateHandle handle, const std::string& description);
bool SetItemVisibility(UGCUpdateHandle handle, Visibility visibility);
// The folder whose plain files become the item's content.
bool SetItemContent(UGCUpdateHandle handle, const std::string& contentFolder);
bool SetItemPreview(UGCUpdateHandle handle, const std::string& previewFile);
// Writes the update into the store and answers with kResultOK, or with
// kResultFileNotFound (content folder or preview missing), kResultFail (the
// store could not be written). The old content stays whole when the new one
// cannot be written. The handle is spent either way.
SteamAPICall SubmitItemUpdate(UGCUpdateHandle handle, const std::string& changeNote);

// --- subscriptions and installation ---
std::uint32_t GetNumSubscribedItems();
// Fills `ids` with up to `maxEntries` subscribed items in ascending id order;
// returns how many were written.
std::uint32_t GetSubscribedItems(PublishedFileId* ids, std::uint32_t maxEntries);
std::uint32_t GetItemState(PublishedFileId id);
// False unless the item is installed.
bool GetItemInstallInfo(PublishedFileId id, std::uint64_t* sizeOnDisk, std::string* folder,
                        std::uint32_t* timeStamp);
SteamAPICall RequestUGCDetails(PublishedFileId id, std::uint32_t maxAgeSeconds);
// Queues a DownloadItemResult: kResultOK for an installed item, else
// kResultFileNotFound. False while down or for an unknown item.
bool DownloadItem(PublishedFileId id, bool highPriority);

using DownloadItemListener = std::function<void(const DownloadItemResult&)>;
ListenerId onDownloadItemResult(DownloadItemListener listener);
bool removeWorkshopListener(ListenerId id);

// The address of an item's page in the overlay.
std::string itemPageUrl(PublishedFileId id);

namespace detail {
// Call results waiting for their answer, by call id.
using CallHandler = std::function<void(const std::any& result, bool ioFailure)>;
void bindCall(SteamAPICall call, CallHandler handler);
void unbindCall(SteamAPICall call);
// Tests: the next call of this kind answers with an I/O failure and does
// nothing in the store.
enum class FailingCall { CreateItem, SubmitItemUpdate, RequestUGCDetails };
void failNextCall(FailingCall call);
} // namespace detail

// Binds one pending call to a handler; like the platform's call-result slot,
// a new set() replaces the old binding, and destroying the slot cancels it.
template <class T> class CallResult {
public:
    using Handler = std::function<void(const T& result, bool ioFailure)>;
    CallResult() = default;
    CallResult(const CallResult&) = delete;
    CallResult& operator=(const CallResult&) = delete;
    ~CallResult() { cancel(); }

    void set(SteamAPICall call, Handler handler) {
        cancel();
        if (call == kInvalidAPICall) return;
        call_ = call;
        detail::bindCall(call, [this, handler = std::move(handler)](const std::any& result, bool ioFailure) {
            call_ = kInvalidAPICall;
            const T* value = std::any_cast<T>(&result);
            handler(value ? *value : T{}, ioFailure || value == nullptr);
        });
    }
    void cancel() {
        if (call_ != kInvalidAPICall) detail::unbindCall(call_);
        call_ = kInvalidAPICall;
    }
    bool isActive() const { return call_ != kInvalidAPICall; }

private:
    SteamAPICall call_ = kInvalidAPICall;
};

} // namespace wirl::platform
