#pragma once
#include "app/GameInstance.h"
#include "platform/Workshop.h"
#include "ui/UploadStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wirl {

// One subscribed, installed Workshop item: asks for its details and, when
// they arrive, copies its playlist into the player's workshop folder once.
class FWorkshopItemDetails {
public:
    FWorkshopItemDetails(GameInstance* game, platform::PublishedFileId id, std::string installFolder);
    ~FWorkshopItemDetails();
    FWorkshopItemDetails(const FWorkshopItemDetails&) = delete;
    FWorkshopItemDetails& operator=(const FWorkshopItemDetails&) = delete;

    platform::PublishedFileId publishedFileId = 0;
    std::string installFolder;
    platform::UGCDetails details;
    GameInstance* game = nullptr;

    // Asks the platform for the details; onDetails gets them in a later frame.
    void requestDetails();
    void onDetails(const platform::RequestUGCDetailsResult& result, bool ioFailure);
    void onDownloaded(const platform::DownloadItemResult& result);

private:
    platform::CallResult<platform::RequestUGCDetailsResult> detailsCall_;
    platform::ListenerId downloadListener_ = 0;
};

// The game's side of the platform: achievements' stored-stats notices, the
// Workshop upload of the open playlist, and the subscribed Workshop items,
// which are copied into the player's folder at start.
class SteamIF {
public:
    // At most this many subscribed items are looked at, at start.
    static constexpr std::uint32_t kMaxSubscribedItems = 16;

    SteamIF(std::vector<AchievementRow> achievements, GameInstance* game);
    ~SteamIF();
    SteamIF(const SteamIF&) = delete;
    SteamIF& operator=(const SteamIF&) = delete;

    std::uint32_t appId = 0;
    std::vector<AchievementRow> achievements;
    GameInstance* game = nullptr;
    std::string title = "TestWorkshop";
    std::string contentFolder;
    std::string description = "Description";
    std::string previewFile;
    std::string previewProblem;
    bool uploading = false;
    bool uploadSucceeded = false;
    bool uploadFailed = false;
    std::vector<std::unique_ptr<FWorkshopItemDetails>> workshopItems;

    // Starts uploading a playlist folder as a new Workshop item; ignored while
    // an upload runs. The result shows in getStatus() a few frames later.
    // Without a preview file, `previewProblem` says why, and the status
    // keeps it for the player.
    void uploadPlaylist(const std::string& title, const std::string& contentFolder,
                        const std::string& description, const std::string& previewFile,
                        const std::string& previewProblem = {});
    UploadStatus getStatus() const;
    // Back to idle (the pending texts are cleared too).
    void resetStatus();

    void onCreateItemResult(const platform::CreateItemResult& result, bool ioFailure);
    void onSubmitItemUpdateResult(const platform::SubmitItemUpdateResult& result, bool ioFailure);

private:
    void createItem();
    void failUpload(const std::string& why);
    void handleSubscribedItems();

    platform::CallResult<platform::CreateItemResult> createCall_;
    platform::CallResult<platform::SubmitItemUpdateResult> submitCall_;
    platform::ListenerId statsStoredListener_ = 0;
    platform::ListenerId achievementStoredListener_ = 0;
    platform::ListenerId writeFailedListener_ = 0;
};

} // namespace wirl
