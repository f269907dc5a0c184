/*
 * Keeps one process-wide Client record that every call here reads and changes. SteamAPI_Init or
 * SteamAPI_InitWithoutSaving fills it from the platform folder, loading or making user.json and
 * reading achievements.txt, then marks it up; the other calls check `up` first. Achievements live
 * in memory as a sorted set and reach the disk only through StoreStats or SteamAPI_Shutdown, each
 * of which rewrites the whole file. Late answers are closures posted on the shared CallbackQueue,
 * reaching the listener lists when SteamAPI_RunCallbacks runs it. Shutdown keeps the listeners,
 * the folder override and initError.
 */
#include "platform/PlatformClient.h"

#include "base/Log.h"
#include "base/TextFile.h"
#include "platform/Paths.h"

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <random>
#include <set>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace wirl::platform {
namespace {

constexpr const char* kUserFile = "user.json";
constexpr const char* kAchievementsFile = "achievements.txt";

// The whole client state. `up` gates every call, `readOnly` makes saveAchievements refuse,
// `initError` is what lastInitError returns, and `unstored` lets StoreStats announce each newly
// set achievement once. The sets keep names sorted and free of duplicates.
struct Client {
    bool up = false;
    bool readOnly = false;
    std::string initError;
    // Read by platformFolder at each start; never reset by Shutdown.
    std::optional<fs::path> folderOverride;
    fs::path folder;
    std::uint64_t userId = 0;
    std::string name;
    std::set<std::string> achievements;
    std::set<std::string> unstored; // set since the last successful store
    // Cleared at every start and at Shutdown, so results queued in one session never reach the
    // next.
    CallbackQueue queue;
    Listeners<std::uint64_t, int> statsReceived;
    Listeners<std::uint64_t, int> statsStored;
    Listeners<std::uint64_t, const std::string&> achievementStored;
    Listeners<fs::path, std::string> writeFailed;
};

// A function-local static, built on first use and kept for the life of the process.
Client& client() {
    static Client c;
    return c;
}

// Falls through getlogin_r, the password entry of the effective user and $USER; a failed call or
// an empty name moves on, and "Player" is the last resort.
std::string loginName() {
    char buffer[LOGIN_NAME_MAX + 1] = {};
    if (getlogin_r(buffer, sizeof buffer) == 0 && buffer[0]) return buffer;
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

// A random id whose low half (which seeds new level ids) is never 0.
std::uint64_t newUserId() {
    // Two 32-bit draws fill the high and low halves; the loop redraws both until the low half is
    // non-zero, while the high half may still be 0.
    std::random_device device;
    std::uint64_t id = 0;
    while (static_cast<std::uint32_t>(id) == 0)
        id = (static_cast<std::uint64_t>(device()) << 32) | static_cast<std::uint32_t>(device());
    return id;
}

// The replace handler makes the dump substitute invalid UTF-8 in the name rather than throw. On
// failure `error` holds the reason, which SteamAPI_Init shortens for the player.
bool writeUserFile(const fs::path& file, std::uint64_t id, const std::string& name, std::string& error) {
    nlohmann::json user = {{"userId", id}, {"name", name}};
    if (wirl::writeFileAtomic(file, user.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                              &error))
        return true;
    logLine("Platform: cannot write the user file: " + error);
    return false;
}

// Reads the user file, or explains why it cannot be used.
bool parseUserFile(const std::string& text, std::uint64_t& id, std::string& name, std::string& why) {
    auto refuse = [&why](const char* reason) {
        why = reason;
        return false;
    };
    // Exceptions are off: malformed text gives a discarded value instead of a throw.
    nlohmann::json user = nlohmann::json::parse(text, nullptr, false);
    if (user.is_discarded()) return refuse("not JSON");
    if (!user.is_object()) return refuse("not a JSON object");
    auto idField = user.find("userId");
    // Only a JSON unsigned integer passes; a negative, fractional or quoted id is refused.
    if (idField == user.end() || !idField->is_number_unsigned()) return refuse("no numeric userId");
    id = idField->get<std::uint64_t>();
    if (id == 0) return refuse("userId is 0");
    auto nameField = user.find("name");
    // A missing or non-string name becomes empty; loadOrCreateUser then takes the login name and
    // rewrites the file with the same id.
    name = nameField != user.end() && nameField->is_string() ? nameField->get<std::string>() : "";
    return true;
}

// Loads the user, making one at the first start. An unusable user file is
// kept aside (never silently replaced) and a new user is made.
bool loadOrCreateUser(Client& c, std::string& error) {
    const fs::path file = c.folder / kUserFile;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        wirl::ReadError readError;
        std::optional<std::string> text = wirl::readWholeFile(file, &readError);
        // Starts as the read error's reason, so a failed read explains itself; parseUserFile
        // overwrites it only when it refuses the text.
        std::string why = readError.reason;
        if (text && parseUserFile(*text, c.userId, c.name, why)) {
            if (!c.name.empty()) return true;
            c.name = loginName();
            return writeUserFile(file, c.userId, c.name, error);
        }
        // The unusable file becomes "user.json.corrupt"; the rename replaces an earlier file of
        // that name.
        fs::path aside = file;
        aside += ".corrupt";
        fs::rename(file, aside, ec);
        logLine("Platform: the user file " + file.string() + " is unusable (" + why + "); " +
                (ec ? "it could not be moved aside" : "kept it as " + aside.filename().string()) +
                " and made a new user id");
    }
    // Reached at the first start and after an unusable file; whether or not the rename worked, the
    // new user is written to user.json.
    c.userId = newUserId();
    c.name = loginName();
    return writeUserFile(file, c.userId, c.name, error);
}

// Both sets are cleared first so nothing of an earlier session survives. Lines are trimmed of
// spaces and tabs at both ends and blank ones skipped; lines failing isValidApiName (an inner
// space, say) are counted and reported in one log line.
void loadAchievements(Client& c) {
    c.achievements.clear();
    c.unstored.clear();
    wirl::ReadError why;
    std::optional<std::string> text = wirl::readWholeFile(c.folder / kAchievementsFile, &why);
    if (!text) {
        // None stored yet is the first start; anything else is said.
        if (!why.missing) logLine("Platform: the achievements were not read: " + why.message);
        return;
    }
    std::size_t skipped = 0;
    wirl::LineCursor cursor(*text);
    std::string_view read;
    while (cursor.next(read)) {
        std::string line(read);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty()) continue;
        if (detail::isValidApiName(line))
            c.achievements.insert(line);
        else
            ++skipped;
    }
    if (skipped > 0)
        logLine("Platform: skipped " + std::to_string(skipped) + " unreadable line(s) in " +
                kAchievementsFile);
}

// In read-only mode this returns false without telling the writeFailed listeners. Otherwise it
// writes one name per line in sorted order (an empty file when none are held) and tells the
// listeners at once when the write fails.
bool saveAchievements(const Client& c) {
    if (c.readOnly) return false;
    std::string text;
    for (const std::string& name : c.achievements) text += name + "\n";
    std::string error;
    const fs::path file = c.folder / kAchievementsFile;
    if (wirl::writeFileAtomic(file, text, &error)) return true;
    logLine("Platform: cannot store the achievements: " + error);
    c.writeFailed.emit(file, error);
    return false;
}

// Why a folder cannot be made: a file where a folder of its path should be,
// or the system's reason.
std::string whyNoFolder(const fs::path& folder, const std::error_code& made) {
    // Walks from the folder up to the root, or up to an empty path for a relative one; the first
    // part that exists decides. For .../Wirl/platform with Wirl a file, platform is missing and
    // Wirl is then named as the cause; when an existing folder is reached, the system reason is
    // used.
    std::error_code ec;
    for (fs::path p = folder; !p.empty() && p != p.parent_path(); p = p.parent_path()) {
        const fs::file_status s = fs::status(p, ec);
        if (fs::exists(s) && !fs::is_directory(s)) return p.string() + " is a file, not a folder";
        if (fs::exists(s)) break;
    }
    return made ? made.message() : std::string("it cannot be created");
}

// The folder must exist and take a new file.
bool folderWritable(const fs::path& folder, std::string& why) {
    // Proves the folder takes a new file by writing a probe and removing it. The player's reason
    // keeps only the text after the last ": " of the error ("Permission denied" from "...:
    // Permission denied"), while the log keeps it whole.
    const fs::path probe = folder / ".write-probe";
    std::string error;
    if (!wirl::writeFileAtomic(probe, "probe\n", &error)) {
        logLine("Platform: the folder " + folder.string() + " cannot be written: " + error);
        const std::size_t colon = error.rfind(": ");
        why = "the folder " + folder.string() +
              " cannot be written: " + (colon == std::string::npos ? error : error.substr(colon + 2));
        return false;
    }
    std::error_code ec;
    // A failed removal is ignored: the write has already shown the folder can be written.
    fs::remove(probe, ec);
    return true;
}

} // namespace

namespace detail {

CallbackQueue& callbackQueue() {
    return client().queue;
}

// Between 1 and 128 bytes, each above 0x20 and not 0x7F; bytes of 0x80 and up pass, so UTF-8 names
// are accepted. "ACH WIN" is refused for its space.
bool isValidApiName(const std::string& apiName) {
    if (apiName.empty() || apiName.size() > 128) return false;
    for (unsigned char ch : apiName)
        if (ch <= 0x20 || ch == 0x7F) return false;
    return true;
}

} // namespace detail

// Without an override the path comes from documentsFolder afresh on every call.
fs::path platformFolder() {
    const Client& c = client();
    return c.folderOverride ? *c.folderOverride : documentsFolder() / "platform";
}

void setPlatformFolderOverride(std::optional<fs::path> folder) {
    client().folderOverride = std::move(folder);
}

// The steps run in order (folder, probe write, user, achievements), and `up` is set last, so any
// failure leaves the client down with initError saying why. When already up it returns true and
// changes nothing.
bool SteamAPI_Init() {
    Client& c = client();
    if (c.up) return true;
    c.folder = platformFolder();
    // Reset so a retry after a failed start begins clean.
    c.readOnly = false;
    c.initError.clear();
    std::error_code made;
    fs::create_directories(c.folder, made);
    if (!fs::is_directory(c.folder, made)) {
        c.initError =
            "the folder " + c.folder.string() + " cannot be created: " + whyNoFolder(c.folder, made);
        logLine("Platform: " + c.initError);
        return false;
    }
    // folderWritable writes its reason straight into initError.
    if (!folderWritable(c.folder, c.initError)) return false;
    std::string userError;
    if (!loadOrCreateUser(c, userError)) {
        // Keeps only the system reason after the last ": ", as folderWritable does.
        const std::size_t colon = userError.rfind(": ");
        c.initError = "the user file " + (c.folder / kUserFile).string() + " cannot be written: " +
                      (colon == std::string::npos ? userError : userError.substr(colon + 2));
        return false;
    }
    loadAchievements(c);
    c.queue.clear();
    c.up = true;
    return true;
}

// Not cleared by Shutdown or by SteamAPI_InitWithoutSaving, so after a failed Init and a read-only
// start it still gives the failure's reason.
std::string lastInitError() {
    return client().initError;
}

// Unlike SteamAPI_Init, a second start returns false. The user file is only read: an unreadable or
// refused one is neither moved aside nor replaced, and the id made here lasts for this session
// only.
bool SteamAPI_InitWithoutSaving() {
    Client& c = client();
    if (c.up) return false;
    c.folder = platformFolder();
    c.readOnly = true;
    c.userId = 0;
    std::string why;
    const std::optional<std::string> text = wirl::readWholeFile(c.folder / kUserFile);
    // parseUserFile may set the id before refusing, so any refusal replaces it.
    if (!text || !parseUserFile(*text, c.userId, c.name, why)) c.userId = newUserId();
    if (c.name.empty()) c.name = loginName();
    loadAchievements(c);
    c.queue.clear();
    c.up = true;
    logLine("Platform: started without saving");
    return true;
}

bool isReadOnly() {
    return client().up && client().readOnly;
}

void SteamAPI_RunCallbacks() {
    Client& c = client();
    if (c.up) c.queue.run();
}

// Saves before clearing; the result is ignored here, though a failed write still reaches the
// writeFailed listeners. Clearing the queue drops a StoreStats answer that was not delivered yet.
void SteamAPI_Shutdown() {
    Client& c = client();
    if (!c.up) return;
    saveAchievements(c);
    c.queue.clear();
    c.up = false;
    c.readOnly = false;
    c.userId = 0;
    c.name.clear();
    c.achievements.clear();
    c.unstored.clear();
}

bool isUp() {
    return client().up;
}

// GetSteamID, BLoggedOn and GetPersonaName answer from memory and give empty values while down.
std::uint64_t GetSteamID() {
    return client().up ? client().userId : 0;
}

bool BLoggedOn() {
    return client().up;
}

std::string GetPersonaName() {
    return client().up ? client().name : std::string();
}

void ActivateGameOverlayToWebPage(const std::string& url) {
    logLine("Overlay web page: " + url);
}

// insert reports a new name only the first time, so setting a held achievement again is accepted
// but not announced twice.
bool SetAchievement(const std::string& apiName) {
    Client& c = client();
    if (!c.up || !detail::isValidApiName(apiName)) return false;
    if (c.achievements.insert(apiName).second) c.unstored.insert(apiName);
    return true;
}

// A null `achieved` fails and nothing is written through it.
bool GetAchievement(const std::string& apiName, bool* achieved) {
    const Client& c = client();
    if (!c.up || !achieved || !detail::isValidApiName(apiName)) return false;
    *achieved = c.achievements.count(apiName) > 0;
    return true;
}

// Also dropped from `unstored`, so an achievement set and cleared between two stores is never
// announced. Clearing one that is not held still succeeds.
bool ClearAchievement(const std::string& apiName) {
    Client& c = client();
    if (!c.up || !detail::isValidApiName(apiName)) return false;
    c.achievements.erase(apiName);
    c.unstored.erase(apiName);
    return true;
}

// True whenever up, even if the write fails; the outcome travels in the queued result. Only a
// successful write empties `unstored`. For example, if A is set and a store fails, the listeners
// hear kResultFail; if B is then set and the next store succeeds, they hear kResultOK, then A and
// B in name order.
bool StoreStats() {
    Client& c = client();
    if (!c.up) return false;
    const bool stored = saveAchievements(c);
    std::set<std::string> newlyStored;
    if (stored) newlyStored.swap(c.unstored);
    // The closure looks up the client when it is delivered, so listeners added before the next
    // SteamAPI_RunCallbacks still hear it.
    c.queue.post([newlyStored = std::move(newlyStored), result = stored ? kResultOK : kResultFail] {
        Client& c = client();
        c.statsStored.emit(kAppId, result);
        for (const std::string& name : newlyStored) c.achievementStored.emit(kAppId, name);
    });
    return true;
}

// Nothing is read from disk: the achievements have been in memory since the start.
bool RequestCurrentStats() {
    Client& c = client();
    if (!c.up) return false;
    c.queue.post([] { client().statsReceived.emit(kAppId, kResultOK); });
    return true;
}

ListenerId onWriteFailed(WriteFailureListener listener) {
    return client().writeFailed.add(std::move(listener));
}

ListenerId onUserStatsReceived(StatsListener listener) {
    return client().statsReceived.add(std::move(listener));
}

ListenerId onUserStatsStored(StatsListener listener) {
    return client().statsStored.add(std::move(listener));
}

ListenerId onUserAchievementStored(AchievementListener listener) {
    return client().achievementStored.add(std::move(listener));
}

// Tries each list in turn and stops at the first that removes the id.
bool removeListener(ListenerId id) {
    Client& c = client();
    return c.statsReceived.remove(id) || c.statsStored.remove(id) || c.achievementStored.remove(id) ||
           c.writeFailed.remove(id);
}

std::uint32_t GetAppID() {
    return client().up ? kAppId : 0;
}

} // namespace wirl::platform
