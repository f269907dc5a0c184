/*
 * Builds the widgets for the menus and overlays: the fixed menu and hint buttons, the main menu
 * and its pages, the build-mode bar, the challenge editor, the replay Continue button and the
 * playlist archive controls. Each screen lives in its own widget group, and each show function
 * removes that group before making it again, so a second call replaces the screen instead of
 * stacking a copy. Page widgets hang under the menu or under a container so that they win the hit
 * test over the menu's panel. rebuild checks which groups exist, makes them again at the current
 * window size, and then lifts open pop-ups above everything.
 */
#include "app/MenuScreens.h"

#include "app/GameInstance.h"
#include "app/KeyTable.h"
#include "app/PlaylistArchive.h"
#include "app/UserFolders.h"
#include "base/Log.h"
#include "base/TextIds.h"
#include "board/Level.h"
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
#include "ui/PopupWidget.h"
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
#include <cmath>
#include <limits>

namespace wirl {

namespace {

// A plain container: a rectangle that positions its children.
// With a parent it is placed absolutely all the same; the parent only
// lifts it one level for the hit test.
Widget& addContainer(GameInstance& game, float x, float y, std::int32_t w, std::int32_t h,
                     std::int32_t anchor, const std::string& group, Widget* parent = nullptr) {
    // absolute is always passed as true, so x and y are window coordinates even when there is a
    // parent. Unlike addButton, this does not add the box to the parent's children.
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
    // With a parent, the button is also added to the parent's children here, so callers must not
    // call addChild for it again.
    auto& b = addWidget<ButtonWidget>(game, x, y, w, h, absolute, anchor, group, action, parent);
    b.setLabel(caption, size, 0);
    if (parent) parent->addChild(&b);
    return b;
}

} // namespace

// ------------------------------------------------------------ screens

void MenuScreens::buildStaticWidgets() {
    // Clearing the group first makes this safe to call on every resize; the old buttons never pile
    // up under the new ones.
    game_.removeWidgetGroup(kStaticGroup);
    const sf::Vector2u size = game_.windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    // Anchored bottom-left at y = H, so the 80 by 80 button sits in the window's lower-left
    // corner.
    auto& menuButton = addWidget<ButtonWidget>(game_, 0.f, H, 80, 80, true, Widget::BottomLeft, kStaticGroup,
                                               menuaction::kToggleMenu, nullptr);
    // The face is refreshed after the texture id is set so that it shows the new texture.
    menuButton.textureId = 56;
    menuButton.refreshFace();
    // Beside it: a hint from the level's stored solution (also H).
    auto& hint = addButton(game_, 90.f, H - 15.f, 130, 50, true, Widget::BottomLeft, kStaticGroup,
                           menuaction::kHint, game_.text(textid::kHintButton), 20);
    hint.fillColor = theme::button;
    hint.maxAlpha = 255.f;
    hint.hoverFade = false;
    // Placed at the window's far corner (W, H).
    addWidget<StatsWidget>(game_, W, H, kStaticGroup);
}

MenuWidget* MenuScreens::mainMenu() const {
    // Returns the first MenuWidget found in the menu group, or null when the menu is closed.
    for (const auto& w : game_.widgets)
        if (w->group == kMenuGroup)
            if (auto* menu = dynamic_cast<MenuWidget*>(w.get())) return menu;
    return nullptr;
}

void MenuScreens::toggleMainMenu() {
    // Whether a menu exists is read before closeScreens runs, because that answer decides the
    // toggle: an open menu is closed and the call ends there, and a closed one is opened.
    const bool existed = !game_.widgetsOfGroup(kMenuGroup).empty();
    closeScreens(game_, false);
    // The build bar stays with build mode (hidden while the menu is open).
    if (game_.buildModeFlag) showBuildModeBar();
    if (existed) return;
    const sf::Vector2u size = game_.windowSize();
    // The menu is 90 px shorter than the window, which keeps the bottom strip with the 80 px
    // corner buttons clear.
    addWidget<MenuWidget>(game_, 0.f, 0.f, static_cast<std::int32_t>(size.x),
                          static_cast<std::int32_t>(size.y) - 90, kMenuGroup);
}

void MenuScreens::openMenuPage(std::int32_t page) {
    // If the menu is closed, toggling opens it. The page is shown only if a menu exists
    // afterwards.
    if (!mainMenu()) toggleMainMenu();
    if (MenuWidget* menu = mainMenu()) menu->showPage(page);
}

void MenuScreens::showReplayContinue() {
    game_.removeWidgetGroup(kReplayGroup);
    const sf::Vector2u size = game_.windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    // Centred horizontally: W / 2 - 300 with a width of 600.
    auto& b = addButton(game_, W / 2.f - 300.f, H - 250.f, 600, 100, true, Widget::BottomLeft, kReplayGroup,
                        menuaction::kContinueReplay, "Continue", 10);
    b.textureId = 57;
    b.refreshFace();
}

void MenuScreens::showBuildModeBar() {
    game_.removeWidgetGroup(kBuildBarGroup);
    const sf::Vector2u size = game_.windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    // Solid buttons on a solid plate: the board under them may be busy.
    Widget& bar = addContainer(game_, W - 240.f, H - 430.f, 230, 340, Widget::TopLeft, kBuildBarGroup);
    bar.fillColor = theme::panel;
    bar.maxAlpha = 255.f;
    bar.hoverFade = false;
    const struct {
        const char* caption;
        std::int32_t action;
    } buttons[] = {{"Delete (Q)", menuaction::kDeleteMode}, {"Rotate (R)", menuaction::kRotate},
                   {"Select (RMB)", menuaction::kSelect},   {"Save (Z)", menuaction::kSave},
                   {"Undo (Ctrl+Z)", menuaction::kUndo},    {"Redo (Ctrl+Y)", menuaction::kRedo}};
    // Six 50 px buttons at 55 px steps from y = 10: the last starts at 285 and ends at 335, inside
    // the 340 px bar.
    float y = 10.f;
    for (const auto& b : buttons) {
        // absolute is false here, so 10 and y are offsets inside the bar.
        auto& button = addButton(game_, 10.f, y, 210, 50, false, Widget::TopLeft, kBuildBarGroup, b.action,
                                 b.caption, 20, &bar);
        button.fillColor = theme::button;
        button.maxAlpha = 255.f;
        button.hoverFade = false;
        y += 55.f;
    }
}

void MenuScreens::showChallengeEditor() {
    game_.removeWidgetGroup(kChallengeGroup);
    const sf::Vector2u size = game_.windowSize();
    // A solid panel at the right: the board is near white, the text light.
    Widget& box = addContainer(game_, static_cast<float>(size.x) - 360.f, 100.f, 340, 420, Widget::TopLeft,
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
        auto& field = addWidget<TextFieldWidget>(game_, 20.f, f.y, 300, 100, false, Widget::TopLeft,
                                                 kChallengeGroup, Widget::Digits, f.purpose, &box);
        field.setLabel(f.caption, 20, 0);
        // The current limit shows until the designer types a new one.
        if (game_.level) {
            switch (f.purpose) {
            case Widget::TimeChallenge:
                // Cast to long long so the placeholder shows whole seconds with no decimals.
                field.placeholder = std::to_string(static_cast<long long>(game_.level->timeLimit));
                break;
            case Widget::ClickChallenge:
                field.placeholder = std::to_string(game_.level->clickLimit);
                break;
            // Reached for the attempt field, the only other purpose in the list.
            default:
                field.placeholder = std::to_string(game_.level->attemptLimit);
                break;
            }
        }
        box.addChild(&field);
    }
}

void MenuScreens::buildMenuPage(std::int32_t page, Widget& menu) {
    // The hint button stays while the menu comes and goes: it takes up a
    // language chosen since it was made.
    for (const auto& w : game_.widgets)
        if (w->group == kStaticGroup && w->action == menuaction::kHint &&
            w->label != game_.text(textid::kHintButton))
            w->setLabel(game_.text(textid::kHintButton), 20, 0);
    // The page's own widgets are the menu's children, so that they sit one
    // level above its panel for the hit test (the panel covers the window).
    const sf::Vector2u size = game_.windowSize();
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    // Each case lays out one page; unknown pages add nothing.
    switch (page) {
    case menupage::kOptions: {
        // The box grows downwards only, for the display row under the options,
        // so everything above it stays where it always was.
        Widget& box =
            addContainer(game_, W / 2.f, H / 2.f + 40.f, 840, 600, Widget::Centre, kPageGroup, &menu);
        const struct {
            float y;
            std::int32_t channel;
            std::uint32_t text;
            sf::Color colour;
            float value;
        } bars[] = {{20.f, 0, textid::kMasterVolume, sf::Color(150, 0, 0), game_.masterVolume},
                    {80.f, 2, textid::kEffectsVolume, sf::Color(0, 150, 0), game_.sfxVolume},
                    {140.f, 1, textid::kMusicVolume, sf::Color(0, 0, 150), game_.musicVolume}};
        for (const auto& b : bars) {
            auto& bar = addWidget<SelectionBarWidget>(game_, 20.f, b.y, Widget::TopLeft, kPageGroup, 0, &box);
            bar.channel = b.channel;
            bar.setLabel(game_.text(b.text), 20, 0);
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
        } boxes[] = {
            {200.f, menuaction::kAutoAdvance, textid::kAutoAdvanceOption, game_.autoAdvance},
            {260.f, menuaction::kAnimateCables, textid::kAnimateCablesOption, game_.animateCablesSetting},
            // Below the languages box, clear of the controls list.
            {485.f, menuaction::kColourMarks, textid::kColourMarksOption, game_.colourMarksSetting}};
        for (const auto& c : boxes) {
            auto& check =
                addWidget<CheckboxWidget>(game_, 20.f, c.y, Widget::TopLeft, kPageGroup, c.action, &box);
            check.setLabel(game_.text(c.text), 20, 0);
            check.ticked = c.ticked;
            box.addChild(&check);
        }
        // Sits at x = 380, to the right of the 320 px sliders.
        auto& controls = addWidget<ScrollboxWidget>(game_, 380.f, 20.f, 0, 0, Widget::SliderBar, false,
                                                    kPageGroup, 12, true, &box);
        controls.orientation = ScrollboxWidget::Vertical;
        controls.fillColor = theme::teal;
        controls.hoverFade = false;
        controls.maxAlpha = 0.f;
        controls.wheelEnabled = true;
        // The list scrolls above the display row rather than running under it.
        controls.viewLength = 500.f;
        box.addChild(&controls);
        // The list is made from the key table that the key handling reads.
        std::vector<ControlsLine> rows = controlsList([this](std::uint32_t id) { return game_.text(id); });
        // The title line goes first with heading false, so it is drawn teal like a key row, not
        // green like the place headings. The list then reads Controls, the Anywhere heading, then
        // "W A S D: ..." and so on.
        rows.insert(rows.begin(), {game_.text(textid::kControls), false});
        for (const ControlsLine& row : rows) {
            auto& b = addWidget<ButtonWidget>(game_, 0.f, 0.f, 380, 40, false, Widget::TopLeft, kPageGroup, 0,
                                              &controls);
            b.setLabel(row.text, 20, 1);
            // Each place's heading stands out from its keys.
            b.fillColor = row.heading ? theme::green : theme::teal;
            if (row.heading) {
                b.hoverFade = false;
                b.maxAlpha = 255.f;
            }
            controls.addChild(&b);
        }
        // Placed at y = 300, under the checkboxes at 200 and 260 and above the colour-marks
        // checkbox at 485.
        auto& languages = addWidget<ScrollboxWidget>(game_, 20.f, 300.f, 0, 0, Widget::SliderBar, false,
                                                     kPageGroup, 12, true, &box);
        languages.orientation = ScrollboxWidget::Vertical;
        languages.fillColor = theme::green;
        languages.hoverFade = false;
        languages.maxAlpha = 0.f;
        box.addChild(&languages);
        auto& header = addWidget<ButtonWidget>(game_, 0.f, 0.f, 190, 90, false, Widget::TopLeft, kPageGroup,
                                               0, &languages);
        header.setLabel(game_.text(textid::kLanguages), 30, 0);
        languages.addChild(&header);
        for (const auto& [action, name] :
             {std::pair{menuaction::kGerman, "Deutsch"}, std::pair{menuaction::kEnglish, "English"}}) {
            auto& b = addButton(game_, 0.f, 0.f, 190, 40, false, Widget::TopLeft, kPageGroup, action, name,
                                20, &languages);
            // The language in use is marked.
            const bool chosen =
                game_.texts && game_.texts->language == (action == menuaction::kGerman ? 1u : 0u);
            b.fillColor = chosen ? theme::green : theme::button;
            b.maxAlpha = 255.f;
            b.hoverFade = false;
        }
        // The display row at 540 is 50 px tall and ends at 590, inside the 600 px box.
        addDisplayOptions(box, 540.f);
        break;
    }
    case menupage::kShare: {
        // From the panel's top down: the explanation, then the form.
        const sf::FloatRect panel = MenuWidget::pagePanel(size);
        // Rounded so that centred widgets land on whole pixels.
        const float centre = std::round(panel.left + panel.width / 2.f);
        // A 540 px label at centre - 270 is centred on the panel.
        auto& label = addWidget<ButtonWidget>(game_, centre - 270.f, panel.top + 90.f, 540, 80, true,
                                              Widget::TopLeft, kPageGroup, 0, &menu);
        label.setLabel(game_.text(textid::kShareExplanation), 20, 1);
        label.fillColor = theme::green;
        auto& form = addWidget<WorkshopWidget>(game_, centre - 192.f, panel.top + 180.f,
                                               static_cast<std::int32_t>(Widget::TopLeft), kPageGroup);
        form.maxAlpha = 0.f; // the panel is its ground
        form.hoverFade = false;
        break;
    }
    case menupage::kPlaylists: {
        // The explanation at the top, the form for a new playlist under it,
        // then the three columns, each scrolling inside the panel.
        const sf::FloatRect panel = MenuWidget::pagePanel(size);
        const float centre = std::round(panel.left + panel.width / 2.f);
        // At most 760 px wide, and never closer than 24 px to either side of the panel.
        const float infoWidth = std::min(760.f, panel.width - 48.f);
        auto& info = addWidget<ButtonWidget>(game_, centre - infoWidth / 2.f, panel.top + 84.f,
                                             static_cast<std::int32_t>(infoWidth), 100, false,
                                             Widget::TopLeft, kPageGroup, 0, &menu);
        info.setLabel(game_.text(textid::kPlaylistExplanation), 20, 0);
        info.fillColor = theme::green;
        info.hoverFade = false;
        // Three 280 px columns at 340 px steps from centre - 480: the last ends at left + 960,
        // which is centre + 480, so the set is centred.
        const float left = centre - 480.f, formY = panel.top + 200.f, columnsY = panel.top + 330.f;
        const struct {
            float x;
            sf::Color colour;
            std::uint32_t text;
        } columns[] = {{left, theme::green, textid::kDefaultPlaylists},
                       {left + 340.f, theme::red, textid::kCustomPlaylists},
                       {left + 680.f, theme::teal, textid::kSharedPlaylists}};
        ScrollboxWidget* boxes[3] = {};
        for (int i = 0; i < 3; ++i) {
            auto& column = addWidget<ScrollboxWidget>(game_, columns[i].x, columnsY, 0, 0, Widget::ScrollBox,
                                                      true, kPageGroup, 0, true, &menu);
            column.orientation = ScrollboxWidget::Vertical;
            column.fillColor = columns[i].colour;
            column.wheelEnabled = true;
            // Reaches from the columns' top to 24 px above the panel's bottom, but is never less
            // than 120. With a panel top of 100 and a height of 800: 100 + 800 - 24 - 430 = 446.
            column.viewLength = std::max(120.f, panel.top + panel.height - 24.f - columnsY);
            auto& header = addButton(game_, 0.f, 0.f, 280, 60, false, Widget::TopLeft, kPageGroup, 0,
                                     game_.text(columns[i].text), 26, &column);
            header.fillColor = columns[i].colour;
            header.maxAlpha = 255.f;
            header.hoverFade = false;
            boxes[i] = &column;
        }
        for (const PlaylistInfo& info : game_.listPlaylists()) {
            // A playlist's origin (0, 1 or 2) picks its column; a playlist with any higher origin
            // has no column and is left out.
            if (info.origin > 2) continue;
            ScrollboxWidget* column = boxes[info.origin];
            auto& row = addWidget<PlaylistSelectionWidget>(game_, kPageGroup, column);
            row.setRecord(info);
            column->addChild(&row);
        }
        auto& name = addWidget<TextFieldWidget>(game_, left, formY, 300, 100, true, Widget::TopLeft,
                                                kPageGroup, Widget::Printable, Widget::PlaylistName, &menu);
        name.absolute = true;
        name.setLabel(game_.text(textid::kNewPlaylist), 20, 0);
        name.placeholder = game_.text(textid::kEnterName);
        // At left + 320 the button clears the 300 px name field by 20 px, and sits 40 px lower.
        auto& create =
            addWidget<ButtonWidget>(game_, left + 320.f, formY + 40.f, 140, 50, true, Widget::TopLeft,
                                    kPageGroup, menuaction::kCreatePlaylist, &menu);
        create.setLabel(game_.text(textid::kOk), 20, 0);
        create.fillColor = theme::button;
        create.maxAlpha = 255.f;
        create.hoverFade = false;
        // Export and Import go to the right of the form. The import list, when shown, covers the
        // third column and takes the same length.
        addArchiveControls(menu, left + 500.f, formY + 40.f, left + 680.f, columnsY,
                           std::max(120.f, panel.top + panel.height - 24.f - columnsY));
        break;
    }
    case menupage::kExit:
        // This page adds no widgets of its own; it only opens the quit question.
        game_.openPopup(game_.text(textid::kQuitQuestion), 1);
        break;
    case menupage::kLevels: {
        const LevelsPageLayout layout = LevelsPageLayout::of(size);
        Widget& box = addContainer(game_, layout.formCentreX - 150.f, layout.formTop, 0, 0, Widget::TopLeft,
                                   kPageGroup, &menu);
        box.hoverFade = false;
        auto& name = addWidget<TextFieldWidget>(game_, 0.f, 0.f, 300, 100, false, Widget::TopLeft, kPageGroup,
                                                Widget::Printable, Widget::LevelName, &box);
        name.setLabel(game_.text(textid::kNewLevel), 20, 0);
        // A level name is limited to 25 characters.
        name.maxLength = 25;
        name.placeholder = game_.text(textid::kEnterName);
        box.addChild(&name);
        auto& create = addButton(game_, 0.f, 120.f, 300, 60, false, Widget::TopLeft, kPageGroup, 0,
                                 game_.text(textid::kOk), 20, &box);
        // This button has action 0 and is told apart by its purpose instead.
        create.purpose = Widget::CreateLevel;
        create.fillColor = theme::button;
        create.maxAlpha = 255.f;
        create.hoverFade = false;
        auto& manager = addWidget<LevelManagerWidget>(game_, kPageGroup, &box);
        box.addChild(&manager);
        break;
    }
    case menupage::kColours: {
        Widget& box = addContainer(game_, W / 2.f, H / 2.f, 960, 400, Widget::Centre, kPageGroup, &menu);
        // Three columns 320 px apart; the headers sit at y = -40, above the box's top.
        const float xs[] = {20.f, 340.f, 660.f};
        const std::uint32_t headers[] = {textid::kMainColour, textid::kButtonColour, textid::kGateColour};
        for (int i = 0; i < 3; ++i) {
            auto& header = addWidget<LabelWidget>(game_, xs[i], -40.f, 240, 0, false, Widget::TopLeft,
                                                  kPageGroup, game_.text(headers[i]), 30, &box);
            box.addChild(&header);
        }
        for (int i = 0; i < 3; ++i) {
            auto& customiser = addWidget<ColorCustomizerWidget>(game_, xs[i], kPageGroup, &box);
            // Each customiser gets slot 0, 1 or 2 in column order, matching the header above it,
            // before its settings are loaded.
            customiser.colourSlot = i;
            customiser.loadFromSettings();
            box.addChild(&customiser);
        }
        // At y = 300, under the customisers and inside the 400 px box.
        auto& reset = addButton(game_, 20.f, 300.f, 140, 44, false, Widget::TopLeft, kPageGroup,
                                menuaction::kResetColours, game_.text(textid::kReset), 20, &box);
        reset.fillColor = theme::button;
        reset.maxAlpha = 255.f;
        reset.hoverFade = false;
        break;
    }
    default:
        break;
    }
}

void MenuScreens::addArchiveControls(Widget& menu, float x, float y, float listX, float listY,
                                     float listLength) {
    // Export takes the open playlist; Import shows the archives in the
    // documents folder over the shared playlists' column.
    const struct {
        std::int32_t action;
        std::uint32_t caption;
        float x;
    } buttons[] = {{menuaction::kExportPlaylist, textid::kExport, x},
                   {menuaction::kShowImports, textid::kImport, x + 230.f}};
    for (const auto& b : buttons) {
        auto& button = addButton(game_, b.x, y, 210, 50, true, Widget::TopLeft, kPageGroup, b.action,
                                 game_.text(b.caption), 20, &menu);
        // The Import button is drawn teal while the import list is showing, so it reads as
        // switched on.
        button.fillColor =
            b.action == menuaction::kShowImports && game_.importListShown ? theme::teal : theme::button;
        button.maxAlpha = 255.f;
        button.hoverFade = false;
    }
    // The list is built only while it is switched on; each rebuild of the page reads the folder
    // again.
    if (!game_.importListShown) return;
    const std::vector<std::string> files = archives::listArchives(userdata::documentsFolder());
    auto& list = addWidget<ScrollboxWidget>(game_, listX, listY, 0, 0, Widget::ScrollBox, true, kPageGroup, 0,
                                            true, &menu);
    list.orientation = ScrollboxWidget::Vertical;
    list.fillColor = theme::panel;
    list.maxAlpha = 255.f;
    list.hoverFade = false;
    list.wheelEnabled = true;
    list.viewLength = listLength;
    auto& header = addButton(game_, 0.f, 0.f, 280, 60, false, Widget::TopLeft, kPageGroup, 0,
                             game_.text(textid::kImportWhich), 26, &list);
    header.fillColor = theme::teal;
    header.maxAlpha = 255.f;
    header.hoverFade = false;
    // One button per archive file, with the file name as its caption; an empty folder leaves the
    // header alone.
    for (const std::string& file : files) {
        auto& row = addButton(game_, 0.f, 0.f, 280, 50, false, Widget::TopLeft, kPageGroup,
                              menuaction::kImportArchive, file, 18, &list);
        row.fillColor = theme::button;
        row.maxAlpha = 255.f;
    }
}

void MenuScreens::addDisplayOptions(Widget& box, float top) {
    // One row under the options: the display modes, then the interface size.
    const struct {
        std::int32_t action;
        DisplayMode mode;
        std::uint32_t caption;
    } modes[] = {{menuaction::kFullScreen, DisplayMode::FullScreen, textid::kFullScreen},
                 {menuaction::kWindowed, DisplayMode::Windowed, textid::kWindowMode},
                 {menuaction::kBorderless, DisplayMode::Borderless, textid::kBorderless}};
    // Three 140 px buttons at x = 20, 170 and 320 end at 460, before the size control at 520.
    float x = 20.f;
    for (const auto& m : modes) {
        auto& b = addButton(game_, x, top, 140, 50, false, Widget::TopLeft, kPageGroup, m.action,
                            game_.text(m.caption), 20, &box);
        // The mode in use is marked, as the language is.
        b.fillColor = game_.display.mode == m.mode ? theme::green : theme::button;
        b.maxAlpha = 255.f;
        b.hoverFade = false;
        x += 150.f;
    }
    // The scale as a whole percent: a scaleOption of 1.25 shows as 125 %.
    const int percent = static_cast<int>(std::lround(game_.display.scaleOption * 100.f));
    auto& smaller = addButton(game_, 520.f, top, 50, 50, false, Widget::TopLeft, kPageGroup,
                              menuaction::kSmallerInterface, "-", 30, &box);
    auto& larger = addButton(game_, 770.f, top, 50, 50, false, Widget::TopLeft, kPageGroup,
                             menuaction::kLargerInterface, "+", 30, &box);
    for (ButtonWidget* b : {&smaller, &larger}) {
        // A lone sign sits low in its text box: lift it to the middle.
        b->textOffsetY = -10;
        b->fillColor = theme::button;
        b->maxAlpha = 255.f;
        b->hoverFade = false;
        // A button is disabled when interfaceStep reports no step in its direction (+1 for larger,
        // -1 for smaller) for the current window and scale.
        b->disabled = !interfaceStep(game_.windowPixels(), game_.display.scaleOption, b == &larger ? 1 : -1);
    }
    // The label at 585 is 175 px wide and ends at 760, just before the plus button at 770.
    auto& label = addWidget<LabelWidget>(
        game_, 585.f, top + 13.f, 175, 0, false, Widget::TopLeft, kPageGroup,
        game_.text(textid::kInterfaceSize) + " " + std::to_string(percent) + " %", 20, &box);
    box.addChild(&label);
}

void MenuScreens::rebuild() {
    // The fixed buttons are remade at the new window size first.
    buildStaticWidgets();
    if (MenuWidget* menu = mainMenu()) {
        // The page shown is kept so that the fresh menu opens on it again.
        const std::int32_t page = menu->shownPage;
        game_.removeWidgetGroup(kPageGroup);
        // The page group goes first, along with the old menu, so no page widget is left behind.
        game_.removeWidgetGroup(kMenuGroup);
        const sf::Vector2u size = game_.windowSize();
        addWidget<MenuWidget>(game_, 0.f, 0.f, static_cast<std::int32_t>(size.x),
                              static_cast<std::int32_t>(size.y) - 90, kMenuGroup);
        if (page != menupage::kNone)
            if (MenuWidget* fresh = mainMenu()) fresh->showPage(page, true);
    }
    // Each overlay is remade only if it was open; each show function clears its own group, so the
    // old copy goes.
    if (!game_.widgetsOfGroup(kBuildBarGroup).empty()) showBuildModeBar();
    if (!game_.widgetsOfGroup(kChallengeGroup).empty()) showChallengeEditor();
    if (!game_.widgetsOfGroup(kReplayGroup).empty()) showReplayContinue();
    if (!game_.widgetsOfGroup(std::string(WorkshopWidget::kGroup)).empty()) game_.showWorkshopUploadScreen();
    // Pop-ups keep what was typed into them: they move to the new centre,
    // above every widget made again.
    const sf::Vector2u size = game_.windowSize();
    // Taken once before the loop, so every pop-up rises to at least this depth. If the deepest
    // widget is at 7, a pop-up at 3 moves to 8 and its children to at least 9.
    const std::int32_t top = maxDepth(game_.widgets) + 1;
    for (const auto& w : game_.widgets)
        if (w->kind == Widget::Popup && !w->hasParent) {
            // size.x / 2 is integer division, so an odd width rounds down: a width of 1367 gives
            // 683.
            w->x = static_cast<float>(size.x / 2);
            w->y = static_cast<float>(size.y / 2);
            w->depth = std::max(w->depth, top);
            // Children stay above their pop-up, even after it has been raised.
            for (Widget* child : w->children) child->depth = std::max(child->depth, w->depth + 1);
        }
}

} // namespace wirl
