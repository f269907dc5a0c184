// The game instance's screens: the static widgets, the main menu and its
// pages, the build-mode bar, the challenge editor, pop-ups, the menu actions
// and the services the widgets ask of the game.
#include "app/GameInstance.h"
#include "board/Level.h"
#include "board/Log.h"
#include "board/Segment.h"
#include "platform/PlatformClient.h"
#include "res/TextTable.h"
#include "ui/ButtonWidget.h"
#include "ui/CheckboxWidget.h"
#include "ui/ColorCustomizerWidget.h"
#include "ui/LabelWidget.h"
#include "ui/LevelManagerWidget.h"
#include "ui/MenuWidget.h"
#include "ui/PlaylistSelectionWidget.h"
#include "ui/PopupWidgetYesNo.h"
#include "ui/Popups.h"
#include "ui/ScrollboxWidget.h"
#include "ui/SelectionBarWidget.h"
#include "ui/StatsWidget.h"
#include "ui/TextFieldWidget.h"
#include "ui/Theme.h"
#include "ui/WidgetRegistry.h"
#include "ui/WorkshopWidget.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>
#include <algorithm>
#include <limits>

namespace wirl {

namespace {

const std::string kStaticGroup = "staticwidgets";
const std::string kMenuGroup = "mainmenueUI";
const std::string kPageGroup = "subMenueWidgets";
const std::string kReplayGroup = "replaycontinuenotification";
const std::string kBuildBarGroup = "buildmodeUI";
const std::string kChallengeGroup = "specifyLevelChallengesMenue";

// Where the game's Workshop page lives (opened in the overlay by action 21).
const std::string kWorkshopPage = "https://wirl.game/workshop";

constexpr std::uint32_t kTextNoLevelName = 50;
constexpr std::uint32_t kTextNoPlaylistName = 51;
constexpr std::uint32_t kTextLevelExists = 53;
constexpr std::uint32_t kTextQuitQuestion = 105;

// A plain container: a rectangle that positions its children.
// With a parent it is placed absolutely all the same; the parent only
// lifts it one level for the hit test.
Widget& addContainer(GameInstance& game, float x, float y, std::int32_t w, std::int32_t h,
                     std::int32_t anchor, const std::string& group, Widget* parent = nullptr) {
    Widget& box = addWidget<Widget>(game, x, y, w, h, Widget::ScrollBox, true, anchor, group, 0,
                                    parent != nullptr, parent);
    // Only a frame for its children: no face, no hover.
    box.maxAlpha = 0.f;
    box.hoverFade = false;
    return box;
}

ButtonWidget& addButton(GameInstance& game, float x, float y, std::int32_t w, std::int32_t h, bool absolute,
                        std::int32_t anchor, const std::string& group, std::int32_t action,
                        const std::string& caption, std::uint32_t size, Widget* parent = nullptr) {
    auto& b = addWidget<ButtonWidget>(game, x, y, w, h, absolute, anchor, group, action, parent);
    b.setLabel(caption, size, 0);
    if (parent) parent->addChild(&b);
    return b;
}

} // namespace

// ------------------------------------------------------------ registry

void GameInstance::removeWidgetGroup(const std::string& group) {
    wirl::removeWidgetGroup(widgets, group);
}

void GameInstance::queueWidgetGroupRemoval(const std::string& group) {
    pendingGroupRemovals.push_back(group);
}

std::vector<Widget*> GameInstance::widgetsOfGroup(const std::string& group) const {
    std::vector<Widget*> out;
    for (const auto& w : widgets)
        if (w->group == group) out.push_back(w.get());
    return out;
}

void GameInstance::openPopup(const std::string& message, std::int32_t popupType) {
    logLine("Popup (" + std::to_string(popupType) + "): " + message);
    if (popupType >= 1 && popupType <= 4)
        makePopup(*this, message, popupType);
    else
        messages.show(*this, message);
}

// ------------------------------------------------------------ screens

void GameInstance::buildStaticWidgets() {
    removeWidgetGroup(kStaticGroup);
    const sf::Vector2u size = windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    auto& menuButton =
        addWidget<ButtonWidget>(*this, 0.f, H, 80, 80, true, Widget::BottomLeft, kStaticGroup, 1, nullptr);
    menuButton.textureId = 56;
    menuButton.refreshFace();
    addWidget<StatsWidget>(*this, W, H, kStaticGroup);
}

MenuWidget* GameInstance::mainMenu() const {
    for (const auto& w : widgets)
        if (w->group == kMenuGroup)
            if (auto* menu = dynamic_cast<MenuWidget*>(w.get())) return menu;
    return nullptr;
}

void GameInstance::toggleMainMenu() {
    const bool existed = !widgetsOfGroup(kMenuGroup).empty();
    closeScreens(*this, false);
    if (existed) return;
    const sf::Vector2u size = windowSize();
    addWidget<MenuWidget>(*this, 0.f, 0.f, static_cast<std::int32_t>(size.x),
                          static_cast<std::int32_t>(size.y) - 90, kMenuGroup);
}

void GameInstance::openMenuPage(std::int32_t page) {
    if (!mainMenu()) toggleMainMenu();
    if (MenuWidget* menu = mainMenu()) menu->showPage(page);
}

void GameInstance::showReplayContinue() {
    removeWidgetGroup(kReplayGroup);
    const sf::Vector2u size = windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    auto& b = addButton(*this, W / 2.f - 300.f, H - 250.f, 600, 100, true, Widget::BottomLeft, kReplayGroup,
                        19, "Continue", 10);
    b.textureId = 57;
    b.refreshFace();
}

void GameInstance::showBuildModeBar() {
    removeWidgetGroup(kBuildBarGroup);
    const sf::Vector2u size = windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    // Solid buttons on a solid plate: the board under them may be busy.
    Widget& bar = addContainer(*this, W - 240.f, H - 320.f, 230, 230, Widget::TopLeft, kBuildBarGroup);
    bar.fillColor = theme::panel;
    bar.maxAlpha = 255.f;
    bar.hoverFade = false;
    const struct {
        const char* caption;
        std::int32_t action;
    } buttons[] = {{"Delete (Q)", 11}, {"Rotate (R)", 9}, {"Select (RMB)", 12}, {"Save (Z)", 10}};
    float y = 10.f;
    for (const auto& b : buttons) {
        auto& button = addButton(*this, 10.f, y, 210, 50, false, Widget::TopLeft, kBuildBarGroup, b.action,
                                 b.caption, 20, &bar);
        button.fillColor = theme::button;
        button.maxAlpha = 255.f;
        button.hoverFade = false;
        y += 55.f;
    }
}

void GameInstance::showChallengeEditor() {
    removeWidgetGroup(kChallengeGroup);
    const sf::Vector2u size = windowSize();
    // A solid panel at the right: the board is near white, the text light.
    Widget& box = addContainer(*this, static_cast<float>(size.x) - 360.f, 100.f, 340, 420, Widget::TopLeft,
                               kChallengeGroup);
    box.fillColor = theme::panel;
    box.maxAlpha = 255.f;
    box.hoverFade = false;
    const struct {
        const char* caption;
        std::int32_t purpose;
        float y;
    } fields[] = {{"Time Challenge in seconds", Widget::TimeChallenge, 20.f},
                  {"Click Challenge", Widget::ClickChallenge, 155.f},
                  {"Try Challenge", Widget::AttemptChallenge, 290.f}};
    for (const auto& f : fields) {
        auto& field = addWidget<TextFieldWidget>(*this, 20.f, f.y, 300, 100, false, Widget::TopLeft,
                                                 kChallengeGroup, Widget::Digits, f.purpose, &box);
        field.setLabel(f.caption, 20, 0);
        // The current limit shows until the designer types a new one.
        if (level) {
            switch (f.purpose) {
            case Widget::TimeChallenge:
                field.placeholder = std::to_string(static_cast<long long>(level->timeLimit));
                break;
            case Widget::ClickChallenge:
                field.placeholder = std::to_string(level->clickLimit);
                break;
            default:
                field.placeholder = std::to_string(level->attemptLimit);
                break;
            }
        }
        box.addChild(&field);
    }
}

void GameInstance::buildMenuPage(std::int32_t page, Widget& menu) {
    // The page's own widgets are the menu's children, so that they sit one
    // level above its panel for the hit test (the panel covers the window).
    const sf::Vector2u size = windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    switch (page) {
    case 0: {
        Widget& box = addContainer(*this, W / 2.f, H / 2.f, 840, 520, Widget::Centre, kPageGroup, &menu);
        const struct {
            float y;
            std::int32_t channel;
            std::uint32_t text;
            sf::Color colour;
            float value;
        } bars[] = {{20.f, 0, 10, sf::Color(150, 0, 0), masterVolume},
                    {80.f, 2, 11, sf::Color(0, 150, 0), sfxVolume},
                    {140.f, 1, 12, sf::Color(0, 0, 150), musicVolume}};
        for (const auto& b : bars) {
            auto& bar = addWidget<SelectionBarWidget>(*this, 20.f, b.y, Widget::TopLeft, kPageGroup, 0, &box);
            bar.channel = b.channel;
            bar.setLabel(text(b.text), 20, 0);
            bar.fillColor = b.colour;
            bar.value = b.value;
            bar.width = 320; // room for a long caption beside its value
            box.addChild(&bar);
        }
        const struct {
            float y;
            std::int32_t action;
            std::uint32_t text;
            bool ticked;
        } boxes[] = {{200.f, 16, 18, autoAdvance}, {260.f, 18, 19, animateCablesSetting}};
        for (const auto& c : boxes) {
            auto& check =
                addWidget<CheckboxWidget>(*this, 20.f, c.y, Widget::TopLeft, kPageGroup, c.action, &box);
            check.setLabel(text(c.text), 20, 0);
            check.ticked = c.ticked;
            box.addChild(&check);
        }
        auto& controls = addWidget<ScrollboxWidget>(*this, 380.f, 20.f, 0, 0, Widget::SliderBar, false,
                                                    kPageGroup, 12, true, &box);
        controls.orientation = ScrollboxWidget::Vertical;
        controls.fillColor = theme::teal;
        controls.hoverFade = false;
        controls.maxAlpha = 0.f;
        controls.wheelEnabled = true;
        box.addChild(&controls);
        const std::string rows[] = {
            text(13),         "N: " + text(22),    "Numpad 4: " + text(42),    "Numpad 6: " + text(41),
            "Z: " + text(24), "WASD: " + text(20), text(21) + ": " + text(44), "R: " + text(23),
            "Q: " + text(27), "B: " + text(43),    text(28) + ": " + text(45), "X: " + text(29)};
        for (const std::string& row : rows) {
            auto& b = addWidget<ButtonWidget>(*this, 0.f, 0.f, 380, 40, false, Widget::TopLeft, kPageGroup, 0,
                                              &controls);
            b.setLabel(row, 20, 1);
            b.fillColor = theme::teal;
            controls.addChild(&b);
        }
        auto& languages = addWidget<ScrollboxWidget>(*this, 20.f, 300.f, 0, 0, Widget::SliderBar, false,
                                                     kPageGroup, 12, true, &box);
        languages.orientation = ScrollboxWidget::Vertical;
        languages.fillColor = theme::green;
        languages.hoverFade = false;
        languages.maxAlpha = 0.f;
        box.addChild(&languages);
        auto& header = addWidget<ButtonWidget>(*this, 0.f, 0.f, 190, 90, false, Widget::TopLeft, kPageGroup,
                                               0, &languages);
        header.setLabel(text(40), 30, 0);
        languages.addChild(&header);
        for (const auto& [action, name] : {std::pair{23, "Deutsch"}, std::pair{24, "English"}}) {
            auto& b = addButton(*this, 0.f, 0.f, 190, 40, false, Widget::TopLeft, kPageGroup, action, name,
                                20, &languages);
            // The language in use is marked.
            const bool chosen = texts && texts->language == (action == 23 ? 1u : 0u);
            b.fillColor = chosen ? theme::green : theme::button;
            b.maxAlpha = 255.f;
            b.hoverFade = false;
        }
        break;
    }
    case 1: {
        // From the panel's top down: the explanation, then the form.
        const sf::FloatRect panel = MenuWidget::pagePanel(size);
        const float centre = std::round(panel.left + panel.width / 2.f);
        auto& label = addWidget<ButtonWidget>(*this, centre - 270.f, panel.top + 90.f, 540, 80, true,
                                              Widget::TopLeft, kPageGroup, 0, &menu);
        label.setLabel(text(14), 20, 1);
        label.fillColor = theme::green;
        auto& form = addWidget<WorkshopWidget>(*this, centre - 192.f, panel.top + 180.f,
                                               static_cast<std::int32_t>(Widget::TopLeft), kPageGroup);
        form.maxAlpha = 0.f; // the panel is its ground
        form.hoverFade = false;
        break;
    }
    case 2: {
        // The explanation at the top, the form for a new playlist under it,
        // then the three columns, each scrolling inside the panel.
        const sf::FloatRect panel = MenuWidget::pagePanel(size);
        const float centre = std::round(panel.left + panel.width / 2.f);
        const float infoWidth = std::min(760.f, panel.width - 48.f);
        auto& info = addWidget<ButtonWidget>(*this, centre - infoWidth / 2.f, panel.top + 84.f,
                                             static_cast<std::int32_t>(infoWidth), 100, false,
                                             Widget::TopLeft, kPageGroup, 0, &menu);
        info.setLabel(text(104), 20, 0);
        info.fillColor = theme::green;
        info.hoverFade = false;
        const float left = centre - 480.f, formY = panel.top + 200.f, columnsY = panel.top + 330.f;
        const struct {
            float x;
            sf::Color colour;
            std::uint32_t text;
        } columns[] = {
            {left, theme::green, 34}, {left + 340.f, theme::red, 35}, {left + 680.f, theme::teal, 36}};
        ScrollboxWidget* boxes[3] = {};
        for (int i = 0; i < 3; ++i) {
            auto& column = addWidget<ScrollboxWidget>(*this, columns[i].x, columnsY, 0, 0, Widget::ScrollBox,
                                                      true, kPageGroup, 0, true, &menu);
            column.orientation = ScrollboxWidget::Vertical;
            column.fillColor = columns[i].colour;
            column.wheelEnabled = true;
            column.viewLength = std::max(120.f, panel.top + panel.height - 24.f - columnsY);
            auto& header = addButton(*this, 0.f, 0.f, 280, 60, false, Widget::TopLeft, kPageGroup, 0,
                                     text(columns[i].text), 26, &column);
            header.fillColor = columns[i].colour;
            header.maxAlpha = 255.f;
            header.hoverFade = false;
            boxes[i] = &column;
        }
        for (const PlaylistInfo& info : listPlaylists()) {
            if (info.origin > 2) continue;
            ScrollboxWidget* column = boxes[info.origin];
            auto& row = addWidget<PlaylistSelectionWidget>(*this, kPageGroup, column);
            row.setRecord(info);
            column->addChild(&row);
        }
        auto& name = addWidget<TextFieldWidget>(*this, left, formY, 300, 100, true, Widget::TopLeft,
                                                kPageGroup, Widget::Printable, Widget::PlaylistName, &menu);
        name.absolute = true;
        name.setLabel(text(37), 20, 0);
        name.placeholder = text(56);
        auto& create = addWidget<ButtonWidget>(*this, left + 320.f, formY + 40.f, 140, 50, true,
                                               Widget::TopLeft, kPageGroup, 8, &menu);
        create.setLabel(text(31), 20, 0);
        create.fillColor = theme::button;
        create.maxAlpha = 255.f;
        create.hoverFade = false;
        break;
    }
    case 4:
        openPopup(text(kTextQuitQuestion), 1);
        break;
    case 5: {
        const LevelsPageLayout layout = LevelsPageLayout::of(size);
        Widget& box = addContainer(*this, layout.formCentreX - 150.f, layout.formTop, 0, 0, Widget::TopLeft,
                                   kPageGroup, &menu);
        box.hoverFade = false;
        auto& name = addWidget<TextFieldWidget>(*this, 0.f, 0.f, 300, 100, false, Widget::TopLeft, kPageGroup,
                                                Widget::Printable, Widget::LevelName, &box);
        name.setLabel(text(38), 20, 0);
        name.maxLength = 25;
        name.placeholder = text(56);
        box.addChild(&name);
        auto& create =
            addButton(*this, 0.f, 120.f, 300, 60, false, Widget::TopLeft, kPageGroup, 0, text(31), 20, &box);
        create.purpose = Widget::CreateLevel;
        create.fillColor = theme::button;
        create.maxAlpha = 255.f;
        create.hoverFade = false;
        auto& manager = addWidget<LevelManagerWidget>(*this, kPageGroup, &box);
        box.addChild(&manager);
        break;
    }
    case 6: {
        Widget& box = addContainer(*this, W / 2.f, H / 2.f, 960, 400, Widget::Centre, kPageGroup, &menu);
        const float xs[] = {20.f, 340.f, 660.f};
        const std::uint32_t headers[] = {62, 63, 64};
        for (int i = 0; i < 3; ++i) {
            auto& header = addWidget<LabelWidget>(*this, xs[i], -40.f, 240, 0, false, Widget::TopLeft,
                                                  kPageGroup, text(headers[i]), 30, &box);
            box.addChild(&header);
        }
        for (int i = 0; i < 3; ++i) {
            auto& customiser = addWidget<ColorCustomizerWidget>(*this, xs[i], kPageGroup, &box);
            customiser.colourSlot = i;
            customiser.loadFromSettings();
            box.addChild(&customiser);
        }
        auto& reset = addButton(*this, 20.f, 300.f, 140, 44, false, Widget::TopLeft, kPageGroup, 22, text(65),
                                20, &box);
        reset.fillColor = theme::button;
        reset.maxAlpha = 255.f;
        reset.hoverFade = false;
        break;
    }
    default:
        break;
    }
}

// ------------------------------------------------------------ menu operations

bool GameInstance::createLevelFromMenu() {
    const std::string fallback = "CustomLevel_" + std::to_string(customLevelCounter);
    Widget* field = nullptr;
    for (const auto& w : widgets)
        if (w->purpose == Widget::LevelName) field = w.get();
    const std::string name = field ? field->input : fallback;
    if (name.empty()) {
        openPopup(text(kTextNoLevelName), 0);
        return false;
    }
    if (levelFileExists(name)) {
        if (field) {
            field->input = fallback;
            field->rewrap();
        }
        openPopup(text(kTextLevelExists), 0);
        return false;
    }
    const std::string message = createCustomLevel(name);
    if (!message.empty()) {
        openPopup(message, 0);
        return false;
    }
    // The levels page lists the new level at once.
    for (const auto& w : widgets)
        if (auto* manager = dynamic_cast<LevelManagerWidget*>(w.get())) manager->reload();
    return true;
}

bool GameInstance::createPlaylistFromMenu() {
    std::string name = "NewCustomPlaylist";
    for (const auto& w : widgets)
        if (w->purpose == Widget::PlaylistName) {
            name = w->input;
            break;
        }
    if (name.empty()) {
        openPopup(text(kTextNoPlaylistName), 0);
        return false;
    }
    const std::string message = createPlaylist(name);
    if (!message.empty()) {
        openPopup(message, 0);
        return false;
    }
    // The new playlist is the open one, ready for its first level, and the
    // playlists page lists it at once.
    openPlaylist(name, true);
    for (Widget* w : widgetsOfGroup(kPageGroup)) {
        auto* column = dynamic_cast<ScrollboxWidget*>(w);
        if (!column || column->children.empty() || column->children.front()->label != text(35)) continue;
        auto& row = addWidget<PlaylistSelectionWidget>(*this, kPageGroup, column);
        for (const PlaylistInfo& info : listPlaylists())
            if (info.origin == 1 && info.name == name) row.setRecord(info);
        column->addChild(&row);
        break;
    }
    if (buildModeFlag)
        showBuildModeBar();
    else
        removeWidgetGroup(kBuildBarGroup);
    return true;
}

void GameInstance::runAction(std::int32_t action, Widget& source) {
    (void)source;
    switch (action) {
    case 1:
        toggleMainMenu();
        break;
    case 8:
        createPlaylistFromMenu();
        break;
    case 9:
        rotateHeld();
        break;
    case 10:
        saveAll();
        break;
    case 11:
        if (modeValue == GameMode::Deleting)
            setModeValue(GameMode::Play);
        else if (buildModeFlag)
            setModeValue(GameMode::Deleting);
        break;
    case 19:
        queueWidgetGroupRemoval(kReplayGroup);
        if (level && level->statsRecorder) {
            ClickRecorder& rec = *level->statsRecorder;
            rec.sinceLastReplay.restart();
            rec.state = 1;
        }
        break;
    case 21:
        platform::ActivateGameOverlayToWebPage(kWorkshopPage);
        break;
    case 22:
        resetColours();
        for (const auto& w : widgets)
            if (auto* customiser = dynamic_cast<ColorCustomizerWidget*>(w.get()))
                customiser->loadFromSettings();
        break;
    case 23:
    case 24:
        if (texts) texts->language = action == 23 ? 1 : 0;
        // The menu is made again in the new language, at the options page.
        closeScreens(*this, true);
        reopenPage = 0;
        if (level)
            for (Segment* s : level->segments) s->updateDescription();
        saveSettings();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ UiHost services

const sf::Font* GameInstance::mainFont() const {
    return findFont("anke.otf");
}

sf::Vector2u GameInstance::windowSize() const {
    return windowPtr ? windowPtr->getSize() : sf::Vector2u(1920, 1080);
}

bool GameInstance::leftButtonHeld() const {
    return windowPtr ? sf::Mouse::isButtonPressed(sf::Mouse::Left) : pointerHeld;
}

bool GameInstance::isPopupOpen() const {
    return anyPopup(widgets);
}

bool GameInstance::screenOpen() const {
    // Everything but the bar's own widgets, build mode's buttons and the
    // replay notice is a page, a pop-up or an editor over the board.
    return std::any_of(widgets.begin(), widgets.end(), [](const auto& w) {
        return w->group != "staticwidgets" && w->group != "buildmodeUI" &&
               w->group != "replaycontinuenotification";
    });
}

bool GameInstance::boardCovered() const {
    if (mainMenu() || isPopupOpen() || !widgetsOfGroup(kChallengeGroup).empty() || screenOpen()) return true;
    const sf::Vector2i m = mousePixel();
    return widgetAt(widgets, m.x, m.y) != nullptr;
}

void GameInstance::setOption(std::int32_t action, bool value) {
    if (action == 16) setAutoAdvance(value);
    if (action == 18) setAnimateCables(value);
}

void GameInstance::setVolume(std::int32_t channel, float value, bool save) {
    value = std::clamp(value, 0.f, 1.f);
    switch (channel) {
    case 0:
        masterVolume = value;
        break;
    case 1:
        musicVolume = value;
        break;
    case 2:
        sfxVolume = value;
        break;
    default:
        return; // the colour sliders' channels write no setting
    }
    applyVolumes(save);
}

void GameInstance::storeChallenge(std::int32_t purpose, std::uint32_t value) {
    if (!level) return;
    const auto capped = static_cast<std::int32_t>(
        std::min<std::uint32_t>(value, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())));
    switch (purpose) {
    case Widget::TimeChallenge:
        level->timeLimit = static_cast<float>(capped);
        break;
    case Widget::AttemptChallenge:
        level->attemptLimit = capped;
        break;
    case Widget::ClickChallenge:
        level->clickLimit = capped;
        break;
    default:
        return;
    }
    if (!officialPlaylistOpen()) level->saveChallengeLimits();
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
    std::string problem;
    if (!savingOff_.empty()) {
        problem = text(kTextSavingOff) + "\n" + savingOff_;
    } else {
        const std::size_t failed = failedWriteCount_;
        saveOnQuit();
        if (failed != failedWriteCount_) {
            problem = text(kTextNotSaved);
            for (const std::string& line : unshownWriteFailures_) problem += "\n" + line;
            unshownWriteFailures_.clear();
        }
    }
    if (!problem.empty()) {
        // Nothing is lost without the player's word: the old files are
        // intact and the game goes on until they answer.
        openPopup(problem + "\n" + text(kTextQuitWithoutSaving), 4);
        return;
    }
    quitWithoutSaving();
}

void GameInstance::quitWithoutSaving() {
    quitRequested = true;
    if (windowPtr) windowPtr->close();
}

void GameInstance::saveCurrentLevel() {
    if (!level || refusedWhileSavingOff()) return;
    const std::size_t failed = failedWriteCount_;
    const bool saved = saveLevel(*level);
    showWriteFailures();
    if (saved && failed == failedWriteCount_ && buildModeFlag) showNotice(text(kTextSaved));
}

void GameInstance::discardLevelChanges() {
    if (level) level->unsavedChanges = false;
}

void GameInstance::renameLevelFromPopup(std::int32_t levelId, const std::string& name) {
    const std::string message = renameLevel(levelId, name);
    if (!message.empty()) {
        openPopup(message, 0);
        return;
    }
    // The levels page shows the new name at once.
    for (const auto& w : widgets)
        if (auto* manager = dynamic_cast<LevelManagerWidget*>(w.get())) manager->reload();
}

void GameInstance::storeCatalogue(const std::vector<CatalogueEntry>& entries) {
    catalogue = entries;
    writePlaylist();
}

bool GameInstance::levelSolved(std::int32_t levelId) const {
    return runTracker && runTracker->getRecord(levelId).wins > 0;
}

std::int32_t GameInstance::currentLevelId() const {
    return level ? level->levelId : -1;
}

void GameInstance::loadLevelAtPosition(std::uint32_t position) {
    if (loadLevel(position, true, true, true)) return;
    for (const CatalogueEntry& e : catalogue)
        if (e.position == position) return reportUnloadableLevel(e, lastLoadError);
}

void GameInstance::stepLevel(std::int32_t direction) {
    if (direction > 0)
        nextLevel();
    else if (direction < 0)
        previousLevel();
}

void GameInstance::openPlaylistAndPlay(const PlaylistInfo& playlist) {
    if (!openPlaylist(playlist.name, playlist.custom, true, playlist.folder)) {
        openPopup("The playlist \"" + playlist.name + "\" could not be read.", 0);
        return;
    }
    // Play goes on where the player got to; nothing reached is forgotten.
    continuePlaylist();
}

StatsView GameInstance::statsView() const {
    StatsView v;
    v.rank = runTracker ? runTracker->rank : 0;
    if (!level) return v;
    if (runTracker) {
        const LevelRecord r = runTracker->getRecord(level->levelId);
        v.trophies = trophyCount(r);
        v.timeMet = r.timeChallenge;
        v.clickMet = r.clickChallenge;
        v.tryMet = r.tryChallenge;
    }
    v.clicks = level->clicks;
    v.clickLimit = level->clickLimit;
    v.seconds = level->playTime();
    v.timeLimit = level->timeLimit;
    v.attempts = level->attempts;
    v.attemptLimit = level->attemptLimit;
    return v;
}

// Slot 0 is the main colour, 1 the button colour, 2 the gate colour.
sf::Color GameInstance::interfaceColour(std::int32_t slot) const {
    return slot == 1 ? colourC : slot == 2 ? colourB : colourA;
}

void GameInstance::setInterfaceColour(std::int32_t slot, sf::Color colour) {
    (slot == 1 ? colourC : slot == 2 ? colourB : colourA) = colour;
}

} // namespace wirl
