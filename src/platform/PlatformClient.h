#pragma once
#include "platform/CallbackQueue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The game's platform client: the user, the achievements and the stats
// results, kept in files under the documents folder in "platform/". Calls
// that answer later queue their answer; SteamAPI_RunCallbacks delivers it in
// the next frame, on the main thread. Everything here runs on the main thread.
namespace wirl::platform {

// Our application id. Callback game ids carry it.
inline constexpr std::uint32_t kAppId = 702101;

// Result codes carried by queued results.
enum ResultCode : int {
    kResultOK = 1,
    kResultFail = 2,
};

// Starts the client: creates the platform folder when missing and checks
// that it can be written, makes the user id at the first start and loads the
// unlocked achievements. False when the folder cannot be created or written.
// Once up, further calls only say so.
bool SteamAPI_Init();
// Why the last SteamAPI_Init failed: the folder and the reason ("the folder
// /home/a/Documents/Wirl/platform cannot be created: /home/a/Documents/Wirl is a
// file, not a folder"). Empty when it started.
std::string lastInitError();
// Starts the client for a documents folder that cannot be written: the user
// and the achievements are read where they can be (without a user file, a
// user id is made for this session), and nothing is ever written; StoreStats
// reports a failure. False only when the client is up already.
bool SteamAPI_InitWithoutSaving();
// True while the client runs without writing.
bool isReadOnly();
// Delivers the results queued before this call. Does nothing while down.
void SteamAPI_RunCallbacks();
// Writes the achievements and stops the client; undelivered results are
// dropped. Listeners stay registered.
void SteamAPI_Shutdown();
bool isUp();

// User. The id is 0 while the client is down.
std::uint64_t GetSteamID();
bool BLoggedOn();

// Friends. The display name is empty while down.
std::string GetPersonaName();
// There is no overlay: the address is written to the log.
void ActivateGameOverlayToWebPage(const std::string& url);

// User stats and achievements. Each is false while down or for a malformed
// name (empty, longer than 128 bytes, blanks or control characters).
// Changes reach the disk with StoreStats or Shutdown.
bool SetAchievement(const std::string& apiName);
bool GetAchievement(const std::string& apiName, bool* achieved);
bool ClearAchievement(const std::string& apiName);
// Writes the achievements and queues "stats stored" (kResultOK, or kResultFail
// when the file could not be written), followed on success by one
// "achievement stored" per achievement set since the last store.
bool StoreStats();
// Queues "stats received" with kResultOK.
bool RequestCurrentStats();

// A file of the client's own (the achievements) could not be written: the
// listeners hear the file and the reason at once, so the game tells the
// player as it does for its own files. (The user file is written at start:
// a failure there fails SteamAPI_Init, and lastInitError says why.)
using WriteFailureListener =
    std::function<void(const std::filesystem::path& file, const std::string& reason)>;
ListenerId onWriteFailed(WriteFailureListener listener);

using StatsListener = std::function<void(std::uint64_t gameId, int result)>;
using AchievementListener = std::function<void(std::uint64_t gameId, const std::string& apiName)>;
ListenerId onUserStatsReceived(StatsListener listener);
ListenerId onUserStatsStored(StatsListener listener);
ListenerId onUserAchievementStored(AchievementListener listener);
bool removeListener(ListenerId id);

// Utils: kAppId while up, 0 while down.
std::uint32_t GetAppID();

// Where the client keeps its files: documentsFolder()/"platform" unless
// overridden. Tests point it elsewhere; the override is read by the next
// SteamAPI_Init.
std::filesystem::path platformFolder();
void setPlatformFolderOverride(std::optional<std::filesystem::path> folder);

namespace detail {
// The queue of results that SteamAPI_RunCallbacks delivers; other platform
// modules post their late results here.
CallbackQueue& callbackQueue();
// Whether an achievement API name is well formed.
bool isValidApiName(const std::string& apiName);
} // namespace detail

} // namespace wirl::platform
