// Build mode: the palette kinds, carrying, placing, linking and deleting
// segments.
#include "app/GameInstance.h"
#include "app/Recovery.h"
#include "base/Log.h"
#include "base/TextIds.h"
#include "board/Background.h"
#include "board/Cable.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "board/SegmentFactory.h"
#include "gates/AnimationSegment.h"
#include "gates/FuseSegment.h"
#include "gates/LevelText.h"
#include "gates/LockSegment.h"
#include "gates/MazeSegment.h"
#include "gates/NetButton.h"
#include "gates/OutputSwitch.h"
#include "gates/TargetSegment.h"
#include "ui/SegmentSelectorWidget.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>
#include <algorithm>
#include <array>
#include <cmath>

namespace wirl {

namespace {

// Linear search of the level's list. Callers use it before deleting or working on a segment whose
// pointer a click, an edit or its own code may have taken off the board.
bool inLevel(const Level& level, const Segment* s) {
    return std::find(level.segments.begin(), level.segments.end(), s) != level.segments.end();
}

// The segments a kind added to the level on its own: the lock's and the
// maze's buttons, the animations of targets and bombs. (An output switch
// takes its lever away itself when it is destroyed off the board.)
std::vector<Segment*> helperChildren(Segment* s) {
    // Nulls from kinds whose helpers were never made are stripped at the end, so callers can
    // delete every entry without checking. Only lock, maze, target and fuse kinds give any
    // children; every other segment gives an empty list.
    std::vector<Segment*> out;
    if (auto* lock = dynamic_cast<LockSegment*>(s)) {
        out.push_back(lock->addButton);
        out.push_back(lock->removeButton);
    } else if (auto* maze = dynamic_cast<MazeSegment*>(s)) {
        for (NetButton* b : maze->buttons) out.push_back(b);
    } else if (auto* target = dynamic_cast<TargetSegment*>(s)) {
        out.push_back(target->finishAnimation.segment());
        out.push_back(target->startAnimation.segment());
    } else if (auto* fuse = dynamic_cast<FuseSegment*>(s)) {
        out.push_back(fuse->blastAnimation.segment());
        out.push_back(fuse->smokeAnimation.segment());
    }
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    return out;
}

// Floors rather than rounds, so the pointer snaps to the grid cell it is in: with step 10, 27
// gives 20 and -3 gives -10. A step of zero or less leaves the value as it is.
float snapDown(float v, float step) {
    return step > 0.f ? std::floor(v / step) * step : v;
}

} // namespace

Segment* GameInstance::createPaletteKind(std::int32_t index, Level& level) {
    // The kinds' registrations say which piece each palette entry makes.
    return SegmentFactory::instance().createPalettePiece(index, level);
}

// In build mode, a mode value of 1, 3, 4 or above 7 lets the spawn go ahead and switches to
// Carrying; any other mode stops it unless force is set. Outside build mode only force lets it
// through.
void GameInstance::spawnSelected(bool force) {
    if (!level) return;
    if (buildModeFlag) {
        const std::uint32_t m = modeValue;
        if (m == 1 || m == 3 || m == 4 || m > 7)
            setModeValue(GameMode::Carrying);
        else if (!force)
            return;
    } else if (!force) {
        return;
    }
    // Whatever was on the cursor is placed first: nothing is left floating.
    if (holding && heldSegment) dropHeld();
    // Carrying is set even when the factory returns null, so a failed spawn leaves the game in
    // Carrying with nothing held.
    Segment* s = createPaletteKind(selectedIndex, *level);
    setModeValue(GameMode::Carrying);
    if (!s) return;
    // The carried flag and heldSegment together make followPointer move this piece with the
    // pointer on each call.
    s->editState.carried = true;
    heldSegment = s;
    holding = true;
    level->markEdited();
}

// A held segment that is no longer in the level is only forgotten here, never linked or deleted.
void GameInstance::dropHeld() {
    Segment* s = heldSegment;
    if (!level || !s || !inLevel(*level, s)) {
        heldSegment = nullptr;
        holding = false;
        return;
    }
    // 1. Link each node to a free node of another segment nearby.
    for (IONode* n : s->nodes) {
        if (n->linked) continue;
        bool found = false;
        // Looks for an unlinked node of another segment within placeSize of this node; found
        // reports whether one was seen.
        IONode* other = level->findFreeNodeNear(static_cast<float>(placeSize), found, s, n);
        if (!found || !other || !other->owner || !n->owner || other->owner == n->owner) continue;
        // Two inputs or two outputs are never joined; an open node may join either.
        if (other->direction == n->direction && other->direction != kOpen) continue;
        // Both sides are linked, so each node's peer points at the other, as deleteSegment expects
        // when it unlinks.
        n->link(*other);
        other->link(*n);
    }
    // 2.
    s->homePosition = s->position;
    s->editState.carried = false;
    s->reloadTextures();
    holding = false;
    heldSegment = nullptr;
    setModeValue(GameMode::Play);
    s->onHide();
    playSound(Sound::ResponsiveClick);
    level->markEdited();
    // A text left empty takes itself off the board; it is ours to destroy.
    if (!inLevel(*level, s)) delete s;
}

// A held piece that has already left the level is only forgotten, not deleted twice. The mode goes
// back to Play only from Carrying or Stretching.
void GameInstance::discardHeld() {
    if (level && holding && heldSegment && inLevel(*level, heldSegment)) deleteSegment(heldSegment);
    heldSegment = nullptr;
    holding = false;
    if (modeValue == GameMode::Carrying || modeValue == GameMode::Stretching) setModeValue(GameMode::Play);
    playSound(Sound::UnresponsiveClick);
}

// Unlike dropHeld, a text links no nodes and does not reset the mode; it is set down and goes
// straight into editing. Anything that is not a text in the level falls back to dropHeld.
void GameInstance::placeHeldText() {
    auto* text = dynamic_cast<LevelText*>(heldSegment);
    if (!level || !text || !inLevel(*level, text)) {
        dropHeld();
        return;
    }
    text->homePosition = text->position;
    text->editState.carried = false;
    holding = false;
    heldSegment = nullptr;
    level->markEdited();
    playSound(Sound::ResponsiveClick);
    text->beginEditing();
}

void GameInstance::endTextEdit() {
    auto* text = level ? dynamic_cast<LevelText*>(level->textSegment) : nullptr;
    if (!text) {
        if (modeValue == GameMode::EditingText) setModeValue(GameMode::Play);
        return;
    }
    // A text still on the cursor is set down by dropHeld, which also deletes it if it left the
    // board.
    if (holding && heldSegment == text) {
        dropHeld();
        return;
    }
    text->endEditing();
    // A text left empty has taken itself off the board; it is ours to destroy.
    if (!inLevel(*level, text)) delete text;
    if (modeValue == GameMode::EditingText) setModeValue(GameMode::Play);
}

void GameInstance::deleteSegment(Segment* s) {
    if (!level || !s) return;
    // A node is unlinked on both sides only when its peer points back at it; a one-sided link
    // clears just this node.
    for (IONode* n : s->nodes) {
        if (!n->linked || !n->peer) continue;
        IONode* peer = n->peer;
        n->linked = false;
        n->peer = nullptr;
        if (peer->peer == n) {
            peer->linked = false;
            peer->peer = nullptr;
            // What it fed loses the current and re-evaluates.
            if (peer->owner && peer->direction == kInput) peer->setCurrent(0);
        }
    }
    // Helpers go before their owner, since helperChildren reads the owner's fields to find them.
    for (Segment* child : helperChildren(s)) {
        if (!inLevel(*level, child)) continue;
        level->removeSegment(child);
        delete child;
    }
    // Held and palette pointers are cleared so nothing keeps pointing at the deleted segment.
    if (s == heldSegment) {
        heldSegment = nullptr;
        holding = false;
    }
    if (s == static_cast<Segment*>(selector)) selector = nullptr;
    level->removeSegment(s);
    delete s;
    level->markEdited();
}

// Maps a clicked segment to the piece a delete takes off. A button gives its owner; an animation
// gives the kind that made it, or an output switch whose lever it is. Overlay, background, palette
// and an animation no kind owns give null.
Segment* GameInstance::deletableSegment(Segment* hit) const {
    if (!level || !hit) return nullptr;
    if (hit == level->fadeOverlay || dynamic_cast<Background*>(hit) ||
        dynamic_cast<SegmentSelectorWidget*>(hit))
        return nullptr;
    if (auto* button = dynamic_cast<NetButton*>(hit)) return button->ownerSegment;
    if (dynamic_cast<AnimationSegment*>(hit)) {
        for (Segment* s : level->segments) {
            const std::vector<Segment*> children = helperChildren(s);
            if (std::find(children.begin(), children.end(), hit) != children.end()) return s;
            if (auto* o = dynamic_cast<OutputSwitch*>(s); o && o->leverAnimation == hit) return s;
        }
        return nullptr;
    }
    return hit;
}

// Keeps the serialized text of every visible, saveable piece under the point, and of every
// clickAnywhere piece, so piecesChanged can tell after a click whether it edited anything.
std::vector<GameInstance::SavedPiece> GameInstance::savedPiecesAt(sf::Vector2f world) const {
    std::vector<SavedPiece> out;
    if (!level) return out;
    for (Segment* s : level->segments) {
        if (!s->visible || !s->saveable) continue;
        const sf::FloatRect b = s->getBodyBounds();
        if (b.contains(world) || s->clickAnywhere) out.push_back({s, s->serialize()});
    }
    return out;
}

bool GameInstance::piecesChanged(const std::vector<SavedPiece>& before) const {
    if (!level) return false;
    // Each saved text is serialized again and compared.
    return std::any_of(before.begin(), before.end(), [this](const SavedPiece& p) {
        // A piece the click took off the board changed the level too.
        return !inLevel(*level, p.segment) || p.segment->serialize() != p.saved;
    });
}

void GameInstance::rotateHeld() {
    if ((modeValue != GameMode::Carrying && modeValue != GameMode::EditingText) || !holding || !heldSegment)
        return;
    // Quarter turns cycle 0 to 3: 3 becomes 0.
    heldSegment->rotation = (heldSegment->rotation + 1) % 4;
    if (level) level->markEdited();
}

void GameInstance::closePalette() {
    cursorVisible = true;
    // Opening and closing the palette changes nothing on the board.
    const bool unsaved = level && level->unsavedChanges;
    if (selector) deleteSegment(static_cast<Segment*>(selector));
    if (level) level->unsavedChanges = unsaved;
    selector = nullptr;
    playSound(Sound::UnresponsiveClick);
    setModeValue(GameMode::Play);
}

void GameInstance::movePointer(int x, int y) {
    pointerPixel_ = {x, y};
    pointerKnown_ = true;
    // The pixel is stored as well as the system cursor being moved, so pointerKnown_ holds even
    // with no window.
    if (windowPtr) sf::Mouse::setPosition({x, y}, *windowPtr);
}

void GameInstance::followPointer() {
    if (!level) return;
    if ((modeValue == GameMode::Carrying || modeValue == GameMode::EditingText) && holding && heldSegment) {
        heldSegment->editState.carried = true;
        const sf::Vector2f m = mouseWorld();
        float x = snapDown(m.x, gridStep), y = snapDown(m.y, gridStep);
        if (Cable::isCable(heldSegment)) {
            // A cable's position is its centre, so half its width is added along its axis to put
            // an end on the grid: step 10, pointer x 37 and width 40 give x 30 + 20 = 50, so the
            // ends lie at 30 and 70.
            if (heldSegment->rotation % 2 == 0)
                x += static_cast<float>(heldSegment->width) / 2.f;
            else
                y += static_cast<float>(heldSegment->width) / 2.f;
        }
        heldSegment->setPosition(x, y);
    } else if (modeValue == GameMode::Stretching && holding && heldSegment &&
               Cable::isStraight(heldSegment)) {
        auto* cable = dynamic_cast<Cable*>(heldSegment);
        if (!cable) return;
        const sf::Vector2f m = mouseWorld();
        const float x = snapDown(m.x, gridStep), y = snapDown(m.y, gridStep);
        // Dragged backwards the cable grows the other way, never to a
        // negative length.
        if (cable->rotation % 2 == 0)
            cable->stretch(std::min(placePosition.x, x), placePosition.y, std::max(placePosition.x, x), y);
        else
            cable->stretch(placePosition.x, std::min(placePosition.y, y), x, std::max(placePosition.y, y));
    } else if (modeValue == GameMode::Palette && selector) {
        // The palette tracks screen pixels, not world coordinates.
        const sf::Vector2i p = mousePixel();
        selector->trackPointer(static_cast<float>(p.x), static_cast<float>(p.y));
    }
}

// ------------------------------------------------------------ edit history

bool GameInstance::betweenEdits() const {
    // True only when no gesture is halfway done (holding, dragging, placing a paste, laying a
    // cable) and the mode is Play, Deleting or ViewLocked, so a snapshot never catches a half-made
    // edit.
    return !holding && !dragging_ && !placingPaste_ && press_ != Press::Cable &&
           (modeValue == GameMode::Play || modeValue == GameMode::Deleting ||
            modeValue == GameMode::ViewLocked);
}

void GameInstance::startEditHistory() {
    if (!level) return;
    std::string now = level->serializeLevel();
    historyEdits_ = level->edits;
    // Build mode left and opened again on the same board: the steps stay.
    if (historyLevel_ == levelsShown_ && now == editHistory.present()) return;
    historyLevel_ = levelsShown_;
    // The fresh history's one step counts as saved only when the level has no unsaved changes.
    editHistory.reset(std::move(now), !level->unsavedChanges);
}

void GameInstance::recordEdits() {
    if (!level || !buildModeFlag || !betweenEdits()) return;
    if (historyLevel_ != levelsShown_) {
        startEditHistory();
        return;
    }
    // The level's edit counter, not its text, tells whether anything happened since the last
    // snapshot.
    if (level->edits == historyEdits_) return;
    historyEdits_ = level->edits;
    // When a new step is stored, a write of the unsaved board is scheduled through keepPending_
    // and the restarted clock.
    if (editHistory.record(level->serializeLevel())) {
        keepPending_ = true;
        keepClock_.restart();
    }
}

void GameInstance::keepUnsavedBoard() {
    keepPending_ = false;
    // The history is the board's own: another level on the board was
    // saved or let go on the way there.
    if (!level || !savingOff_.empty() || historyLevel_ != levelsShown_) return;
    const std::filesystem::path file = level->filePath();
    // With nothing unsaved, any kept copy is stale and is removed.
    if (!level->unsavedChanges) {
        recovery::remove(file);
        return;
    }
    std::string why;
    if (recovery::write(file, editHistory.present(), &why)) return;
    logLine("Unsaved changes of " + file.string() + " could not be kept: " + why);
    // The popup is shown once; later failures are only logged.
    if (!keepFailureTold_) openPopup(text(textid::kAutosaveFailed) + "\n" + why, 0);
    keepFailureTold_ = true;
}

void GameInstance::offerRecovery() {
    recoveryOffered_.clear();
    if (!level || officialPlaylistOpen() || !savingOff_.empty()) return;
    std::optional<std::string> kept = recovery::read(level->filePath());
    if (!kept) return;
    // Kept text that is the board as it is on disk offers nothing.
    auto records = [](const std::string& text) {
        // Texts are compared from the first line holding 101 onward; anything before it does not
        // count. If neither text has that line, both give an empty string, and the kept file is
        // removed.
        const std::size_t at = text.find("\n101\n");
        return at == std::string::npos ? std::string() : text.substr(at);
    };
    if (records(*kept) == records(level->serializeLevel())) {
        recovery::remove(level->filePath());
        return;
    }
    recoveryOffered_ = std::move(*kept);
    openPopup(text(textid::kRecoverQuestion), 5);
}

void GameInstance::answerRecoveryQuestion(bool recover) {
    std::string kept = std::move(recoveryOffered_);
    recoveryOffered_.clear();
    if (!level || kept.empty()) return;
    if (!recover) {
        recovery::remove(level->filePath());
        return;
    }
    // The kept board comes back as an edit: unsaved, and one undo away from
    // the board on disk.
    if (!buildModeFlag) toggleBuildMode(true, true);
    if (modeValue == GameMode::Intro) setModeValue(GameMode::Play);
    // Zeroing historyLevel_ makes startEditHistory begin again from the board on disk, so the kept
    // text becomes a single step on top of it.
    historyLevel_ = 0;
    startEditHistory();
    editHistory.record(kept);
    restoreBoard(editHistory.present());
}

bool GameInstance::canUndo() const {
    // Edits not yet recorded count as something to undo, since undoEdit records them first.
    return level && buildModeFlag && historyLevel_ == levelsShown_ &&
           (editHistory.canUndo() || level->edits != historyEdits_);
}

bool GameInstance::canRedo() const {
    // Redo is offered only when no edits are waiting to be recorded.
    return level && buildModeFlag && historyLevel_ == levelsShown_ && editHistory.canRedo() &&
           level->edits == historyEdits_;
}

bool GameInstance::undoEdit() {
    if (!level || !buildModeFlag || !betweenEdits()) return false;
    // The latest change is recorded first, so undo steps back from it and does not skip it.
    recordEdits();
    const std::optional<std::string> text = editHistory.undo();
    return text && restoreBoard(*text);
}

bool GameInstance::redoEdit() {
    if (!level || !buildModeFlag || !betweenEdits()) return false;
    recordEdits();
    const std::optional<std::string> text = editHistory.redo();
    return text && restoreBoard(*text);
}

bool GameInstance::restoreBoard(const std::string& text, bool asEdit) {
    // The text loads into a new level; the shown board is replaced only if loading succeeds.
    auto fresh = std::make_unique<Level>();
    fresh->attach(this);
    // Reading the text moves the camera to where the file keeps it; the
    // designer's view stays where it is.
    const Camera kept = camera;
    const std::optional<LevelLoadError> error =
        fresh->loadText(text, level->filePath().string(), level->fileName);
    camera = kept;
    if (error) {
        // Text the level wrote itself reads back; should it not, the board
        // stays and the history starts again from it.
        openPopup(error->message(), 0);
        historyLevel_ = 0;
        startEditHistory();
        return false;
    }
    // Title, chapter and number are carried over from the board being replaced.
    fresh->title = level->title;
    fresh->chapter = level->chapter;
    fresh->levelNumber = level->levelNumber;
    const std::uint32_t mode = modeValue;
    // restoringBoard_ is set only while setCurrentLevel runs.
    restoringBoard_ = true;
    setCurrentLevel(std::move(fresh));
    restoringBoard_ = false;
    historyLevel_ = levelsShown_;
    historyEdits_ = level->edits;
    // Whether the board is unsaved follows from the history's position, not from the load.
    level->unsavedChanges = !editHistory.atSaved();
    // Selected pointers belonged to the replaced level and are dropped.
    selection.clear();
    // A paste passes asEdit, so recordEdits later stores the result as an undo step.
    if (asEdit) level->markEdited();
    keepPending_ = true;
    keepClock_.restart();
    for (Segment* s : level->segments) s->onModeChanged();
    // Deleting is the one mode set again after the swap.
    if (mode == GameMode::Deleting) setModeValue(GameMode::Deleting);
    playSound(Sound::ResponsiveClick);
    return true;
}

} // namespace wirl
