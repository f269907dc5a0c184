// The game instance's input handlers and the heads-up overlay.
#include "app/GameInstance.h"
#include "app/KeyTable.h"
#include "base/Log.h"
#include "base/TextIds.h"
#include "board/Cable.h"
#include "board/Level.h"
#include "board/Segment.h"
#include "gates/LevelText.h"
#include "res/SoundBank.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/SegmentSelectorWidget.h"
#include "ui/Widget.h"
#include "ui/WidgetRegistry.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <array>
#include <cmath>

namespace wirl {

namespace {

LevelText* levelText(Level* level) {
    return level ? dynamic_cast<LevelText*>(level->textSegment) : nullptr;
}

} // namespace

void GameInstance::onKey(int key, bool released, bool control, bool shift) {
    using K = sf::Keyboard;
    // 1. Backspace edits the text being typed.
    if (key == K::BackSpace && !released) {
        if (routeBackspace(widgets)) return;
        if (modeValue == GameMode::EditingText) {
            if (LevelText* t = levelText(level.get())) {
                t->deleteLastCharacter();
                level->markEdited();
                return;
            }
        }
    }
    // 2-3. While text is typed no key acts; Enter or Escape ends the typing.
    if (modeValue == GameMode::EditingText) {
        if (released && (key == K::Return || key == K::Escape)) endTextEdit();
        return;
    }
    if (focusedTextField(widgets)) return;
    // Control with Z or Y acts on the press; the key's release (with
    // Control still held or let go first) is not the plain key's command.
    if (released && key == controlKeyHeld_) {
        controlKeyHeld_ = -1;
        return;
    }
    if (key == K::LShift || key == K::RShift) shiftHeld_ = !released;
    // Control with A, C, X, V or D: the selection and the clipboard.
    if (control && buildModeFlag && level &&
        (key == K::A || key == K::C || key == K::X || key == K::V || key == K::D) &&
        (modeValue == GameMode::Play || key == K::C) && !holding) {
        if (released) return;
        controlKeyHeld_ = key;
        if (key == K::A) {
            selection.clear();
            for (Segment* s : level->segments)
                if (s->saveable && s->typeCode != 0 && s->visible) selection.push_back(s);
        } else if (key == K::C) {
            copySelection();
        } else if (key == K::X) {
            cutSelection();
        } else if (key == K::V) {
            pasteClipboard(mouseWorld(), true);
        } else {
            duplicateSelection();
        }
        return;
    }
    if (control && (key == K::Z || key == K::Y)) {
        if (released) return;
        controlKeyHeld_ = key;
        if (key == K::Z && !shift)
            undoEdit();
        else
            redoEdit();
        return;
    }
    // 4. A key acts only where the key table (and so the controls list) says.
    if (!keyActs(key, buildModeFlag)) return;
    const bool cameraModes = modeValue <= GameMode::Transition;
    const auto categoryCount = selector ? static_cast<std::int32_t>(selector->categories.size()) : 0;
    switch (key) {
    case K::A:
    case K::D:
        if (cameraModes) {
            camera.moveX = released ? 0 : (key == K::A ? -1 : 1);
        } else if (modeValue == GameMode::Palette && selector) {
            const std::int32_t step = released ? 0 : (key == K::A ? -1 : 1);
            selector->selectCategory(
                std::clamp(selector->selectedCategory + step, 0, std::max(categoryCount - 1, 0)));
        }
        break;
    case K::W:
    case K::S:
        if (cameraModes) camera.moveY = released ? 0 : (key == K::W ? -1 : 1);
        break;
    case K::B:
        if (!released) break;
        if (officialPlaylistOpen())
            openPopup(text(textid::kEditOfficial), 0);
        else
            toggleBuildMode(false, false);
        break;
    case K::R:
        if (!released) break;
        if (!buildModeFlag) restartLevel();
        if (buildModeFlag && modeValue == GameMode::Play && !holding && !dragging_ && level) {
            // Nothing in hand: the selection turns, or the piece under the pointer.
            selection.erase(std::remove_if(selection.begin(), selection.end(),
                                           [this](Segment* s) {
                                               return std::find(level->segments.begin(),
                                                                level->segments.end(),
                                                                s) == level->segments.end();
                                           }),
                            selection.end());
            if (!selection.empty())
                turnPieces(selection);
            else if (Segment* piece = pieceAt(mouseWorld()))
                turnPieces({piece});
            break;
        }
        rotateHeld();
        break;
    case K::Q:
        if (!released) break;
        if (modeValue == GameMode::Deleting)
            setModeValue(GameMode::Play);
        else if (modeValue == GameMode::Play && buildModeFlag)
            setModeValue(GameMode::Deleting);
        break;
    case K::Z:
        if (released) saveAll();
        break;
    case K::X:
        if (released) spawnSelected(false);
        break;
    case K::E:
        // Once per keystroke: acting on the press as well would skip a run.
        if (released) nextRun();
        break;
    case K::I:
        // A new level takes the board's place: unsaved edits are asked about.
        if (released)
            leaveLevel(Leaving::AllLevels, true, [this] {
                std::string name = "YourCustomLevel_" + std::to_string(customLevelCounter);
                while (levelFileExists(name))
                    name = "YourCustomLevel_" + std::to_string(++customLevelCounter);
                const std::string message = createCustomLevel(name);
                if (!message.empty()) openPopup(message, 0);
            });
        break;
    case K::N:
        if (released && audio) audio->playSong(-1);
        break;
    case K::M:
        if (modeValue != GameMode::Stretching && modeValue != GameMode::Palette &&
            modeValue != GameMode::Intro)
            setModeValue(GameMode::ViewLocked);
        break;
    case K::K:
        if (released) showWorkshopUploadScreen();
        break;
    case K::L:
        if (released && buildModeFlag) showChallengeEditor();
        break;
    case K::P:
        // Only an edit of the board: in play it would take pieces away from
        // the puzzle. The carried segment stays on the cursor.
        if (level && buildModeFlag) {
            const std::vector<Segment*> list = level->segments;
            for (Segment* s : list) {
                // Deleting a gate takes its helper segments with it: those
                // are gone by the time the walk reaches them.
                if (std::find(level->segments.begin(), level->segments.end(), s) == level->segments.end())
                    continue;
                if (s == heldSegment || !s->saveable || s->nodes.empty()) continue;
                if (std::none_of(s->nodes.begin(), s->nodes.end(), [](IONode* n) { return n->linked; }))
                    deleteSegment(s);
            }
        }
        break;
    case K::H:
        if (released && !buildModeFlag) showHint();
        break;
    case K::G:
        if (released && modeValue == GameMode::Recording && level && level->statsRecorder)
            level->statsRecorder->markLast();
        break;
    case K::J:
        if (released && level && level->statsRecorder) {
            ClickRecorder& rec = *level->statsRecorder;
            if (rec.state != 1 && rec.state != 2) rec.replayIndex = 0;
            rec.sinceLastReplay.restart();
            rec.state = 1;
        }
        break;
    case K::Y:
        if (released && level) saveCamera(*level);
        break;
    case K::Space:
        if (released && level && (level->won || level->failed)) requestContinue();
        break;
    case K::Comma:
    case K::Numpad4:
        if (released) previousLevel();
        break;
    case K::Period:
    case K::Numpad6:
        if (released) nextLevel();
        break;
    case K::Escape:
    case K::Delete:
        if (!released) break;
        if (modeValue == GameMode::Palette) {
            closePalette();
            break;
        }
        // A piece in hand or a cable being drawn is put away.
        if (modeValue == GameMode::Carrying || modeValue == GameMode::Stretching) {
            discardHeld();
            break;
        }
        // A cable being dragged out of a node, pasted pieces still on the
        // pointer.
        if (press_ != Press::None) {
            cancelPress();
            break;
        }
        if (placingPaste_) {
            // The board as it was before the paste: no step is left behind.
            placingPaste_ = false;
            restoreBoard(editHistory.present());
            break;
        }
        if (modeValue != GameMode::Play && modeValue != GameMode::ViewLocked) break;
        if (buildModeFlag && !selection.empty() && !isPopupOpen()) {
            // Delete takes the selection off the board; Escape lets it go.
            if (key == K::Delete)
                deletePieces(selection);
            else
                selection.clear();
            break;
        }
        // Escape again answers the open question: the quit question's "no",
        // "Save changes?"'s Cancel.
        if (closeQuitQuestion()) break;
        // In a sub-level Escape leads back to the level it was opened from
        // (asking first about unsaved edits of the sub-level).
        if (inSubLevel()) {
            leaveSubLevel();
            break;
        }
        if (modeValue != GameMode::Play) break;
        // One question at a time. Quitting asks about unsaved edits too.
        if (!isPopupOpen()) openPopup(text(textid::kQuitQuestion), 1);
        break;
    default:
        break;
    }
}

bool GameInstance::closeQuitQuestion() {
    if (saveQuestionOpen() && saveQuestion_->cancelButton) {
        saveQuestion_->dismiss();
        answerSaveQuestion(SaveAnswer::Cancel);
        return true;
    }
    for (const auto& w : widgets)
        if (auto* question = dynamic_cast<PopupWidgetYesNo*>(w.get()); question && question->popupType == 1) {
            question->dismiss();
            return true;
        }
    return false;
}

void GameInstance::onText(char32_t c) {
    if (modeValue == GameMode::EditingText) {
        if (LevelText* t = levelText(level.get())) {
            t->typeCharacter(c);
            level->markEdited();
        }
    }
    routeText(widgets, c);
}

void GameInstance::onPointer(float fx, float fy, std::int32_t action) {
    // 1.
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    if (!windowPtr) {
        pointerPixel_ = {x, y};
        pointerKnown_ = true;
    }
    if (!windowPtr) pointerHeld = action == 0;
    // A press after a loss (not the one that set the bomb off: the level
    // learns of the blast only in its next update) ends the loss's wait.
    const bool pressAfterLoss = level && level->failed && (action == 0 || action == 5);
    // A press on a won board that moves on by itself skips the rest of its
    // hold.
    const bool pressAfterWin = level && level->won && !level->failed && continueRequestedFlag && action == 0;
    // 2. Widgets first, in interface units.
    const sf::Vector2i unit = toInterface({x, y});
    if (action == 1 && press_ != Press::None && (modeValue != GameMode::Play || !buildModeFlag))
        cancelPress();
    // A drag on the board ends on the board, even over the bar.
    const bool boardDrag = action == 1 && press_ != Press::None;
    if (!boardDrag && routePointer(widgets, unit.x, unit.y, action)) return;
    // "Save changes?" is answered before anything else happens on the board.
    if (!level || saveQuestionOpen()) return;
    if (pressAfterLoss) requestContinue();
    if (pressAfterWin) end.skipWinHold();
    // 3. Without a window pixels are world units.
    const sf::Vector2f world =
        windowPtr ? windowPtr->mapPixelToCoords({x, y}, camera.view) : sf::Vector2f(fx, fy);
    bool hit = false;
    // 4.
    switch (modeValue) {
    case GameMode::Carrying:
        if (action != 1) break;
        // The placing click is not a click on the board: a switch under the
        // start of a cable would flip, and a click would count.
        if (!holding || !heldSegment) level->handleClick(world.x, world.y, action, hit, false);
        if (!holding || !heldSegment) break;
        if (Cable::isStraight(heldSegment)) {
            // A straight cable: its start is set here, its end follows the
            // pointer until the next click.
            auto* cable = dynamic_cast<Cable*>(heldSegment);
            setModeValue(GameMode::Stretching);
            placePosition = {std::floor(world.x / gridStep) * gridStep,
                             std::floor(world.y / gridStep) * gridStep};
            placeExtent = {static_cast<float>(heldSegment->width), static_cast<float>(heldSegment->height)};
            heldSegment->position = placePosition;
            heldSegment->relayoutNodes();
            if (cable) cable->stretch(placePosition.x, placePosition.y, placePosition.x, placePosition.y);
        } else {
            dropHeld();
        }
        break;
    case GameMode::EditingText:
        if (action != 1) break;
        // A carried text is set down and stays open for typing; a click
        // while a placed text is typed into ends the typing.
        if (holding && heldSegment)
            placeHeldText();
        else
            endTextEdit();
        break;
    case GameMode::Play:
    case GameMode::Recording: {
        // Build mode's own presses: a cable dragged from a node, a
        // rectangle, a piece dragged (a press and release without a drag
        // clicks the piece as before).
        if (buildModeFlag && modeValue == GameMode::Play && action == 0 && boardPress(world)) break;
        if (buildModeFlag && modeValue == GameMode::Play && action == 1) {
            const bool piecePress = press_ == Press::Piece;
            if (boardRelease(world)) break;
            if (!piecePress) selection.clear();
            // The press held back for a drag that did not come.
            if (piecePress) level->handleClick(world.x, world.y, 0, hit, false);
        }
        // In build mode a click that changes what a piece saves (a switch's
        // starting position) is an edit of the level.
        const Level* before = level.get();
        const std::vector<SavedPiece> under =
            buildModeFlag && action == 1 ? savedPiecesAt(world) : std::vector<SavedPiece>{};
        level->handleClick(world.x, world.y, action, hit, false);
        if (!under.empty() && level.get() == before && piecesChanged(under)) level->markEdited();
        // A click on the information bar goes on after the level's end.
        const auto height = static_cast<float>(windowSize().y);
        if (level && static_cast<float>(unit.y) >= height - 90.f && (level->won || level->failed))
            requestContinue();
        break;
    }
    case GameMode::Stretching:
        dropHeld();
        break;
    case GameMode::Deleting:
        if (action != 1) break;
        if (Segment* s = deletableSegment(level->handleClick(world.x, world.y, 4, hit, false)))
            deleteSegment(s);
        break;
    case GameMode::Palette: {
        if (action != 1 || !selector) break;
        selectedIndex = selector->getSelectedEntryId();
        movePointer(selector->anchorPixel.x, selector->anchorPixel.y);
        cursorVisible = true;
        Segment* palette = selector;
        selector = nullptr;
        deleteSegment(palette);
        spawnSelected(true);
        if (holding && heldSegment) heldSegment->onShow();
        playSound(Sound::ResponsiveClick);
        break;
    }
    case GameMode::ViewLocked:
        if (action == 1) level->handleClick(world.x, world.y, action, hit, false);
        break;
    default:
        break;
    }
}

void GameInstance::onRightRelease(float fx, float fy, std::int32_t action) {
    if (action != 1 || !buildModeFlag || !level) return;
    const std::uint32_t m = modeValue;
    if (m == 0 || m == 2 || m == 5 || m == 6 || m == 7) return;
    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
    if (!windowPtr) {
        pointerPixel_ = {x, y};
        pointerKnown_ = true;
    }
    setModeValue(GameMode::Palette);
    auto* palette = new SegmentSelectorWidget();
    palette->setLevel(level.get());
    level->addSegment(palette, false);
    palette->setPosition(fx, fy);
    cursorVisible = false;
    palette->anchorPixel = {x, y};
    palette->dragOrigin = {x, y};
    selector = palette;
    playSound(Sound::ResponsiveClick);
}

void GameInstance::onWheel(std::int32_t delta) {
    const sf::Vector2i m = pointer();
    if (routeWheel(widgets, m.x, m.y, delta)) return;
    if (modeValue <= GameMode::Transition) {
        zoom(delta);
    } else if (modeValue == GameMode::Palette) {
        if (selector) selector->scrollEntries(-delta);
    } else if (modeValue == GameMode::EditingText) {
        if (LevelText* t = levelText(level.get())) {
            if (delta < 0)
                t->fontSize = std::max(t->fontSize - 1, 0);
            else if (delta > 0)
                t->fontSize += 1;
            t->setText(t->text);
            level->markEdited();
        }
    }
}

void GameInstance::zoom(std::int32_t delta) {
    camera.zoom(delta);
    if (windowPtr) windowPtr->setView(camera.view);
}

void GameInstance::resetZoom() {
    camera.reset();
    if (windowPtr) windowPtr->setView(camera.view);
}

// ------------------------------------------------------------ heads-up overlay

void GameInstance::drawHud(sf::RenderTarget& target) {
    // Text is measured to centre it: only with a window.
    if (!windowPtr || hideInterface) return;
    const sf::Font* font = findFont("anke.otf");
    if (!font) return;
    const sf::View previous = target.getView();
    const sf::View ui = interfaceView(target);
    target.setView(ui);
    const float width = ui.getSize().x, fullHeight = ui.getSize().y;
    // A menu, pop-up or editor covers the board: the board's own lines wait.
    const bool covered = screenOpen();
    if (buildModeFlag && !covered) {
        // Fades in after build mode starts; fades out while a finished level
        // moves on.
        float x = buildBannerClock_.seconds() / continueCap;
        if (continueRequestedFlag && level && (level->won || level->failed)) {
            const float span = std::min(continueCap, continueDelay);
            x = span > 0.f ? 1.f - endClock.seconds() / span : 0.f;
        }
        const float alpha = 255.f * std::clamp(x, 0.f, 1.f);
        sf::Text banner("Build Mode. Press 'B' to toggle", *font, 30);
        banner.setFillColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(alpha)));
        const sf::FloatRect b = banner.getLocalBounds();
        // Clear of the open palette: at the top, else above the bar, else
        // in a free corner at the top.
        sf::FloatRect box(std::round((width - b.width) / 2.f) - 16.f, 90.f, b.width + 32.f, b.height + 20.f);
        if (modeValue == GameMode::Palette && selector) {
            const auto covers = [this](const sf::FloatRect& r) {
                return r.intersects(selector->plateBox) || r.intersects(selector->nameBox) ||
                       r.intersects(selector->hoverBox);
            };
            const std::array<sf::Vector2f, 4> places = {
                sf::Vector2f(box.left, 90.f), sf::Vector2f(box.left, fullHeight - 90.f - 40.f - box.height),
                sf::Vector2f(16.f, 16.f), sf::Vector2f(width - box.width - 16.f, 16.f)};
            for (const sf::Vector2f& at : places) {
                box.left = at.x;
                box.top = at.y;
                if (!covers(box)) break;
            }
        }
        banner.setPosition(box.left + 16.f - b.left, box.top + 10.f - b.top);
        // On a light plate, so the board's pieces under it never blur it.
        sf::RectangleShape plate({box.width, box.height});
        plate.setPosition(box.left, box.top);
        plate.setFillColor(sf::Color(245, 246, 248, static_cast<sf::Uint8>(alpha * 0.92f)));
        target.draw(plate);
        target.draw(banner);
    }
    // Delete mode and typing into a text say that they are on.
    const std::uint32_t modeLine = buildModeFlag && modeValue == GameMode::Deleting ? textid::kDeleteModeOn
                                   : modeValue == GameMode::EditingText             ? textid::kTextEditingHint
                                                                                    : 0u;
    if (modeLine != 0) {
        const std::string line = text(modeLine);
        sf::Text t(sf::String::fromUtf8(line.begin(), line.end()), *font, 26);
        t.setFillColor(sf::Color::White);
        const sf::FloatRect b = t.getLocalBounds();
        sf::RectangleShape box({b.width + 32.f, b.height + 20.f});
        box.setPosition(std::round((width - b.width) / 2.f - 16.f), 150.f);
        box.setFillColor(modeValue == GameMode::Deleting ? sf::Color(170, 20, 20, 235)
                                                         : sf::Color(30, 30, 36, 235));
        target.draw(box);
        t.setPosition(std::round((width - b.width) / 2.f - b.left), 160.f - b.top);
        target.draw(t);
        if (modeValue == GameMode::Deleting) {
            // A red edge round the board while pieces can be deleted.
            const float height = fullHeight - 90.f;
            sf::RectangleShape edge({width - 12.f, height - 12.f});
            edge.setPosition(6.f, 6.f);
            edge.setFillColor(sf::Color::Transparent);
            edge.setOutlineColor(sf::Color(200, 20, 20, 220));
            edge.setOutlineThickness(6.f);
            target.draw(edge);
        }
    }
    // A line on a dark plate, centred at height y: the short notice above the
    // information bar, the warning while saving is off at the top.
    auto plate = [&](const std::string& line, float y, sf::Color fill) {
        sf::Text t(sf::String::fromUtf8(line.begin(), line.end()), *font, 24);
        t.setFillColor(sf::Color::White);
        const sf::FloatRect b = t.getLocalBounds();
        sf::RectangleShape back({b.width + 40.f, b.height + 24.f});
        back.setFillColor(fill);
        back.setPosition(std::round((width - b.width) / 2.f - 20.f), std::round(y - (b.height + 24.f) / 2.f));
        t.setPosition(back.getPosition().x + 20.f - b.left, back.getPosition().y + 12.f - b.top);
        target.draw(back);
        target.draw(t);
    };
    if (const std::string line = notice(); !line.empty())
        plate(line, fullHeight - 130.f, sf::Color(13, 13, 13, 230));
    if (!savingOff_.empty())
        plate(text(textid::kSavingOff) + " " + savingOff_, 30.f, sf::Color(150, 20, 20, 235));
    target.setView(previous);
}

} // namespace wirl
