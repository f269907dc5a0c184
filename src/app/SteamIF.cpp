/*
 * Connects the game to the platform client's Workshop and stats callbacks. At construction SteamIF
 * registers its listeners, reads the app id and makes one FWorkshopItemDetails for each installed
 * subscribed item, up to kMaxSubscribedItems, which asks for the item's details. When they arrive,
 * the item's files are copied once into a folder under the workshop folder and its id is kept in
 * the game's settings. An upload runs as a chain: uploadPlaylist stores the texts, createItem
 * starts the create call, its result sets the item's fields and submits the update, and the submit
 * result sets the flags that getStatus reports.
 */
#include "app/SteamIF.h"

#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextFile.h"
#include "base/TextIds.h"
#include "platform/Paths.h"
#include "platform/PlatformClient.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace wirl {

namespace fs = std::filesystem;

namespace {

// An item's title as a pop-up lists it: the uploader's text, with control
// characters made blanks and cut to 64 bytes (never inside a character).
std::string shownTitle(const std::string& title) {
    std::string out;
    // Bytes below 0x20 and DEL become blanks; every byte of a multi-byte UTF-8 character is 0x80
    // or above, so such characters pass unchanged.
    for (char ch : title) out += static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F ? ' ' : ch;
    if (out.size() > 64) {
        // The cut moves back while the byte at it is a continuation byte (10xxxxxx), so the kept
        // text ends before the lead byte of a split character: a two-byte character at 63 and 64
        // gives a cut at 63.
        std::size_t cut = 64;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
        out = out.substr(0, cut) + "...";
    }
    return out.empty() ? std::string("(untitled)") : out;
}

// Copies the plain files of `from` into `target` through a hidden folder
// beside it, renamed into place only when every file was copied; so a copy
// that fails halfway leaves nothing behind. The reason (and a log line) on
// failure; empty when it worked.
std::string copyItemFolder(const fs::path& from, const fs::path& target) {
    // The hidden folder sits in the target's parent, so the final rename stays inside one folder;
    // a leftover from an earlier failed copy is removed first.
    const fs::path partial = target.parent_path() / ("." + target.filename().string() + ".part");
    std::error_code ec;
    fs::remove_all(partial, ec);
    auto fail = [&](const std::string& why) {
        logLine("Workshop item not copied to " + target.string() + ": " + why);
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return why;
    };
    // A false return (the folder already exists) or an error both end the copy through fail, which
    // also removes the partial folder.
    if (!fs::create_directory(partial, ec) || ec) return fail("cannot create " + partial.string());
    fs::directory_iterator it(from, ec);
    if (ec) return fail("cannot list " + from.string() + ": " + ec.message());
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return fail("cannot list " + from.string() + ": " + ec.message());
        std::error_code statEc;
        // symlink_status does not follow links, so links, subfolders and special files are
        // skipped; names that are not plain or look temporary are skipped too.
        if (it->symlink_status(statEc).type() != fs::file_type::regular) continue;
        const std::string name = it->path().filename().string();
        if (!userdata::isPlainFileName(name) || isTemporaryFileName(name)) continue;
        if (!fs::copy_file(it->path(), partial / name, ec) || ec)
            return fail("cannot copy " + name + (ec ? ": " + ec.message() : ""));
    }
    // The folder takes the target's name only once every file has been copied; a failed rename
    // also removes the partial folder.
    fs::rename(partial, target, ec);
    if (ec) return fail("cannot rename the copy: " + ec.message());
    return {};
}

} // namespace

// ------------------------------------------------------------ one item

FWorkshopItemDetails::FWorkshopItemDetails(GameInstance* game_, platform::PublishedFileId id,
                                           std::string folder)
    : publishedFileId(id), installFolder(std::move(folder)), game(game_) {
    // Each item hears every download result and keeps only its own in onDownloaded; the listener
    // captures this, so the destructor removes it.
    downloadListener_ =
        platform::onDownloadItemResult([this](const platform::DownloadItemResult& r) { onDownloaded(r); });
}

FWorkshopItemDetails::~FWorkshopItemDetails() {
    platform::removeWorkshopListener(downloadListener_);
}

void FWorkshopItemDetails::requestDetails() {
    // onDetails runs when the platform answers, in a later frame; the call result is held in the
    // member detailsCall_ and its callback captures this.
    detailsCall_.set(platform::RequestUGCDetails(publishedFileId, 60),
                     [this](const platform::RequestUGCDetailsResult& r, bool io) { onDetails(r, io); });
}

void FWorkshopItemDetails::onDetails(const platform::RequestUGCDetailsResult& result, bool ioFailure) {
    // On an I/O failure or a result other than OK only a detail line is written; details keeps its
    // old value and nothing is copied.
    if (ioFailure || result.details.result != platform::kResultOK) {
        // Tried again at the next start.
        detailLine("WS ITEM: no details for " + std::to_string(publishedFileId));
        return;
    }
    details = result.details;
    detailLine("WS ITEM: " + details.fileName);
    // A playlist that cannot be stored is named in one pop-up with the others.
    auto notStored = [this](const std::string& why) {
        logLine("Workshop item " + std::to_string(publishedFileId) + " not stored: " + why);
        if (game)
            game->messages.addLine(*game, game->text(textid::kSharedNotStored),
                                   shownTitle(details.title) + ": " + why);
    };
    const fs::path workshop = userdata::workshopFolder();
    if (!platform::ensureFolder(workshop)) {
        notStored("the folder " + workshop.string() + " cannot be created");
        return;
    }
    // The title is the uploader's text: it only ever names one folder inside
    // the workshop folder.
    const std::string name = userdata::workshopFolderName(details.title, publishedFileId);
    // A name that is not plain is dropped without a pop-up or a log line.
    if (!userdata::isPlainFileName(name)) return;
    const fs::path target = workshop / name;
    // Something other than a folder under the name (a file, a link to one)
    // is not taken for the playlist copied before: the player is told.
    std::error_code kindError;
    // kindError is not looked at: when is_directory fails it returns false, and the name is then
    // reported as not a folder.
    if (userdata::folderExists(target) && !fs::is_directory(target, kindError)) {
        notStored(target.filename().string() + " exists and is not a folder");
        return;
    }
    // An existing folder counts as stored already: its files are not copied again or refreshed, so
    // each name is copied once.
    if (!userdata::folderExists(target)) {
        if (const std::string why = copyItemFolder(installFolder, target); !why.empty()) {
            notStored(why);
            return;
        }
        logLine("New Workshop playlist downloaded: " + target.string());
        // Many new items at start share one pop-up that lists them.
        if (game)
            game->messages.addLine(*game, game->text(textid::kPlaylistsDownloaded),
                                   shownTitle(details.title));
    }
    if (game) {
        // Listed once, however often the item is seen.
        auto& items = game->downloadedItems;
        // The id is appended once, but the settings are saved on every successful details answer,
        // even when nothing was copied.
        if (std::find(items.begin(), items.end(), publishedFileId) == items.end())
            items.push_back(publishedFileId);
        game->saveSettings();
    }
    std::string folder;
    // When the install info cannot be read now, a download is asked for, and its result arrives
    // through onDownloaded.
    if (!platform::GetItemInstallInfo(publishedFileId, nullptr, &folder, nullptr))
        platform::DownloadItem(publishedFileId, true);
}

void FWorkshopItemDetails::onDownloaded(const platform::DownloadItemResult& result) {
    // Results for other items and failed downloads are ignored; on success the new install folder
    // replaces the stored one, but the copy made in onDetails is not made again here.
    if (result.publishedFileId != publishedFileId || result.result != platform::kResultOK) return;
    std::uint64_t size = 0;
    std::uint32_t stamp = 0;
    std::string folder;
    if (platform::GetItemInstallInfo(publishedFileId, &size, &folder, &stamp)) installFolder = folder;
    (void)platform::GetItemState(publishedFileId);
}

// ------------------------------------------------------------ the wrapper

SteamIF::SteamIF(std::vector<AchievementRow> table, GameInstance* game_)
    : achievements(std::move(table)), game(game_) {
    // Notices for another app are ignored, and so is every notice while appId is 0, which it is
    // until the client has started below.
    statsStoredListener_ = platform::onUserStatsStored([this](std::uint64_t gameId, int result) {
        if (appId == 0 || gameId != appId) return;
        if (result == platform::kResultOK)
            detailLine("Stored stats for Steam");
        else
            logLine("StatsStored - failed, " + std::to_string(result));
    });
    achievementStoredListener_ =
        platform::onUserAchievementStored([this](std::uint64_t gameId, const std::string&) {
            if (appId != 0 && gameId == appId) detailLine("Stored Achievement for Steam");
        });
    // The platform's own files (the achievements) are reported like the
    // game's: the player sees which file and why.
    writeFailedListener_ = platform::onWriteFailed([this](const fs::path& file, const std::string& reason) {
        if (game) game->writeFailed(file, reason);
    });
    // appId is 0 when the client cannot start; handleSubscribedItems and both stats listeners then
    // do nothing, while write failures are still passed to the game.
    appId = platform::SteamAPI_Init() ? platform::GetAppID() : 0;
    handleSubscribedItems();
    if (platform::BLoggedOn()) platform::RequestCurrentStats();
}

SteamIF::~SteamIF() {
    platform::removeListener(statsStoredListener_);
    platform::removeListener(achievementStoredListener_);
    platform::removeListener(writeFailedListener_);
}

void SteamIF::handleSubscribedItems() {
    if (appId == 0) return;
    // The buffer has room for the cap, and the count returned is capped again, so at most 16 ids
    // are read.
    std::vector<platform::PublishedFileId> ids(kMaxSubscribedItems);
    const std::uint32_t n =
        std::min(platform::GetSubscribedItems(ids.data(), kMaxSubscribedItems), kMaxSubscribedItems);
    for (std::uint32_t i = 0; i < n; ++i) {
        const platform::PublishedFileId id = ids[i];
        // Only installed items whose install info can be read get a details object; the others are
        // skipped for this run.
        if ((platform::GetItemState(id) & platform::kItemStateInstalled) == 0) continue;
        std::uint64_t size = 0;
        std::uint32_t stamp = 0;
        std::string folder;
        if (!platform::GetItemInstallInfo(id, &size, &folder, &stamp)) continue;
        workshopItems.push_back(std::make_unique<FWorkshopItemDetails>(game, id, folder));
        workshopItems.back()->requestDetails();
    }
}

void SteamIF::uploadPlaylist(const std::string& title_, const std::string& contentFolder_,
                             const std::string& description_, const std::string& previewFile_,
                             const std::string& previewProblem_) {
    // While an upload runs, the call is ignored and the stored texts stay those of the running
    // upload.
    if (uploading) return;
    uploadSucceeded = false;
    uploadFailed = false;
    title = title_;
    contentFolder = contentFolder_;
    description = description_;
    previewFile = previewFile_;
    previewProblem = previewProblem_;
    createItem();
}

UploadStatus SteamIF::getStatus() const {
    return {title,          contentFolder, description,     previewFile,
            previewProblem, uploading,     uploadSucceeded, uploadFailed};
}

void SteamIF::resetStatus() {
    // uploading is cleared below as well, so a later uploadPlaylist is accepted after a reset.
    createCall_.cancel();
    submitCall_.cancel();
    title.clear();
    contentFolder.clear();
    description.clear();
    previewFile.clear();
    previewProblem.clear();
    uploading = uploadSucceeded = uploadFailed = false;
}

void SteamIF::createItem() {
    // Returns with no flag set when the client does not start, so getStatus then shows neither an
    // upload running nor a result.
    if (!platform::SteamAPI_Init() || uploadSucceeded || uploading) return;
    uploading = true;
    const platform::SteamAPICall call = platform::CreateItem(appId, platform::kWorkshopFileTypeCommunity);
    // failUpload clears the uploading flag set just above and sets uploadFailed.
    if (call == platform::kInvalidAPICall) return failUpload("the item could not be created");
    createCall_.set(call,
                    [this](const platform::CreateItemResult& r, bool io) { onCreateItemResult(r, io); });
}

void SteamIF::failUpload(const std::string& why) {
    logLine("Workshop upload failed: " + why);
    uploading = false;
    uploadFailed = true;
}

void SteamIF::onCreateItemResult(const platform::CreateItemResult& result, bool ioFailure) {
    if (ioFailure) return failUpload("no answer to the create-item call");
    if (result.result != platform::kResultOK)
        return failUpload("the item could not be created (result " + std::to_string(result.result) + ")");
    // When the player must still accept the Workshop agreement, its page opens in the overlay; the
    // upload goes on either way.
    if (result.userNeedsToAcceptWorkshopLegalAgreement)
        platform::ActivateGameOverlayToWebPage(platform::itemPageUrl(result.publishedFileId));
    const platform::UGCUpdateHandle handle = platform::StartItemUpdate(appId, result.publishedFileId);
    if (handle == platform::kInvalidUpdateHandle) return failUpload("the new item cannot be updated");
    // A setter that fails is only logged: the update is submitted even when the title or content
    // folder was not taken.
    auto check = [](bool ok, const char* what) {
        if (!ok) logLine(std::string("Workshop upload: the ") + what + " was not taken");
    };
    check(platform::SetItemTitle(handle, title), "title");
    check(platform::SetItemDescription(handle, description), "description");
    check(platform::SetItemVisibility(handle, platform::kVisibilityPublic), "visibility");
    check(platform::SetItemContent(handle, contentFolder), "content folder");
    check(platform::SetItemPreview(handle, previewFile), "preview image");
    const platform::SteamAPICall call = platform::SubmitItemUpdate(handle, "_");
    if (call == platform::kInvalidAPICall) return failUpload("the update could not be submitted");
    submitCall_.set(call, [this](const platform::SubmitItemUpdateResult& r, bool io) {
        onSubmitItemUpdateResult(r, io);
    });
}

void SteamIF::onSubmitItemUpdateResult(const platform::SubmitItemUpdateResult& result, bool ioFailure) {
    // uploading is cleared on both paths; on success the upload achievement is set and stats are
    // stored, and the stats-stored listener reports how that went.
    uploading = false;
    if (!ioFailure && result.result == platform::kResultOK) {
        uploadSucceeded = true;
        platform::SetAchievement("UploadPlaylist");
        platform::StoreStats();
        return;
    }
    failUpload(ioFailure ? "no answer to the submit call"
                         : "the update was refused (result " + std::to_string(result.result) + ")");
}

} // namespace wirl
