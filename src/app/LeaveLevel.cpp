// Leaving the level on the board: every way of leaving it (another level or
// playlist, next and previous, a restart, a sub-level and back, quitting)
// asks "Save changes?" first when build edits would be lost, and goes on
// after the answer.
#include "app/GameInstance.h"
#include "app/Recovery.h"
#include "base/Log.h"
#include "base/TextIds.h"
#include "board/Level.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/Popups.h"

#include <algorithm>
#include <memory>

namespace wirl {

namespace {

// The levels named in the question; more are counted.
constexpr std::size_t kNamedLevels = 5;

std::string shownName(const Level& level) {
    return level.title.empty() ? level.fileName : level.title;
}

} // namespace

std::vector<Level*> GameInstance::levelsAtStake(Leaving how) const {
    std::vector<Level*> out;
    auto add = [&out](Level* l) {
        if (l && l->unsavedChanges) out.push_back(l);
    };
    add(level.get());
    if (how == Leaving::AllLevels)
        for (const SubLevelFrame& frame : subLevelStack_) add(frame.parent.get());
    return out;
}

bool GameInstance::saveQuestionOpen() const {
    if (!saveQuestion_) return false;
    if (std::find(pendingGroupRemovals.begin(), pendingGroupRemovals.end(), saveQuestionGroup_) !=
        pendingGroupRemovals.end())
        return false;
    return std::any_of(widgets.begin(), widgets.end(), [this](const auto& w) {
        return w.get() == saveQuestion_ && w->group == saveQuestionGroup_;
    });
}

bool GameInstance::leaveLevel(Leaving how, bool canStay, std::function<void()> then) {
    // One question at a time: the player answers the one on screen first.
    if (saveQuestionOpen()) return false;
    // A question closed without an answer (another screen took its place)
    // took its way of leaving with it.
    saveQuestion_ = nullptr;
    afterAnswer_ = nullptr;
    const std::vector<Level*> atStake = levelsAtStake(how);
    if (atStake.empty()) {
        then();
        return true;
    }
    std::string message = text(textid::kSaveChanges) + "\n" + text(textid::kUnsavedLevels);
    for (std::size_t i = 0; i < atStake.size() && i < kNamedLevels; ++i)
        message += "\n\"" + shownName(*atStake[i]) + "\"";
    if (atStake.size() > kNamedLevels)
        message += "\n(+" + std::to_string(atStake.size() - kNamedLevels) + ")";
    logLine("Popup (2): " + message);
    leaving_ = how;
    afterAnswer_ = std::move(then);
    saveQuestion_ = &makeSaveQuestion(*this, message, canStay);
    saveQuestionGroup_ = saveQuestion_->group;
    return false;
}

void GameInstance::answerSaveQuestion(SaveAnswer answer) {
    saveQuestion_ = nullptr;
    std::function<void()> then = std::move(afterAnswer_);
    afterAnswer_ = nullptr;
    if (!then) {
        // A question asked without a way of leaving: it is about the level
        // on the board alone.
        if (answer == SaveAnswer::Save) saveCurrentLevel();
        return;
    }
    if (answer == SaveAnswer::Cancel) return;
    if (answer == SaveAnswer::Save) {
        if (refusedWhileSavingOff()) return;
        // A level that could not be written keeps the player where they are:
        // the pop-up names the file, and nothing is lost.
        for (Level* l : levelsAtStake(leaving_))
            if (!saveLevelBeforeLeaving(*l)) return;
    }
    // "Don't save" leaves the flags as they are: a level that stays after all
    // (the next one could not be opened) keeps its edits and the question.
    // The edits the player let go are not offered back later.
    if (answer == SaveAnswer::DontSave)
        for (Level* l : levelsAtStake(leaving_)) recovery::remove(l->filePath());
    leaveNextFrame_ = std::move(then);
}

bool GameInstance::saveLevelBeforeLeaving(Level& l) {
    const std::size_t failed = failedWriteCount_;
    // The level-end transition refuses saves while the board fades out;
    // this one the player asked for.
    const std::uint32_t mode = modeValue;
    if (modeValue == GameMode::Transition) modeValue = GameMode::Play;
    const bool saved = saveLevel(l);
    modeValue = mode;
    if (!saved && failed == failedWriteCount_) writeFailed(l.filePath(), "the level cannot be saved here");
    showWriteFailures();
    return saved && failed == failedWriteCount_;
}

void GameInstance::saveCurrentLevel() {
    if (!level || refusedWhileSavingOff()) return;
    const std::size_t failed = failedWriteCount_;
    const bool saved = saveLevel(*level);
    showWriteFailures();
    if (saved && failed == failedWriteCount_ && buildModeFlag) showNotice(text(textid::kSaved));
}

// ------------------------------------------------------------ the ways of leaving

void GameInstance::requestLevel(std::uint32_t position, bool startRun) {
    leaveLevel(Leaving::AllLevels, true, [this, position, startRun] {
        if (!loadLevel(position, startRun, true, true)) reportLoadFailure(position, true);
    });
}

void GameInstance::loadLevelAtPosition(std::uint32_t position) {
    requestLevel(position, true);
}

void GameInstance::nextLevel() {
    if (level) leaveLevel(Leaving::AllLevels, true, [this] { goToNextLevel(); });
}

void GameInstance::goToNextLevel() {
    if (!level) return;
    const Level* before = level.get();
    const auto next = static_cast<std::uint32_t>(level->levelNumber + 1);
    // Past the end of a playlist (not of a sub-level's way back): the
    // playlist is finished. So it is after a win when no level after this
    // one can be opened; otherwise the level stays.
    const bool ofPlaylist = !inSubLevel() && !catalogue.empty();
    if (!hasPosition(next) && ofPlaylist) {
        finishPlaylist();
        return;
    }
    const bool won = level->won;
    if (!stepToLoadableLevel(level->levelNumber, 1, true) && ofPlaylist && won && level.get() == before)
        finishPlaylist();
}

void GameInstance::previousLevel() {
    if (level && level->levelNumber > 0)
        leaveLevel(Leaving::AllLevels, true, [this] { goToPreviousLevel(); });
}

void GameInstance::goToPreviousLevel() {
    if (level && level->levelNumber > 0) stepToLoadableLevel(level->levelNumber, -1, true);
}

void GameInstance::restartLevel() {
    leaveLevel(Leaving::ThisLevel, true, [this] { reloadCurrentLevel(); });
}

void GameInstance::reloadCurrentLevel() {
    if (!loadLevel(currentLevelNumber, true, true, true)) reportLoadFailure(currentLevelNumber, true);
}

void GameInstance::leaveSubLevel() {
    if (!inSubLevel()) return;
    Level* inner = level.get();
    leaveLevel(Leaving::ThisLevel, true, [this, inner] {
        if (level.get() == inner) returnToParentLevel();
    });
}

void GameInstance::openPlaylistAndPlay(const PlaylistInfo& playlist) {
    leaveLevel(Leaving::AllLevels, true, [this, playlist] { beginOpeningPlaylist(playlist); });
}

void GameInstance::saveAndQuit() {
    // Asked already whether to quit without saving: the second request
    // (the window closed twice) is the answer.
    for (const auto& w : widgets)
        if (auto* q = dynamic_cast<PopupWidgetYesNo*>(w.get()); q && q->popupType == 4) {
            if (std::find(pendingGroupRemovals.begin(), pendingGroupRemovals.end(), q->group) ==
                pendingGroupRemovals.end())
                return quitWithoutSaving();
        }
    leaveLevel(Leaving::AllLevels, true, [this] { finishQuitting(); });
}

} // namespace wirl
