#pragma once
#include <cstdint>
#include <string>

namespace wirl {

class GameInstance;
class MenuWidget;
class Widget;

// The game's screens made of widgets: the information bar's buttons, the
// main menu and its pages, the build-mode bar, the challenge editor and the
// replay notice. Each is laid out in interface units for the window's size
// now; rebuild() makes the open ones again after that size changed.
class MenuScreens {
public:
    // Widget groups of the screens.
    static inline const std::string kStaticGroup = "staticwidgets";
    static inline const std::string kMenuGroup = "mainmenueUI";
    static inline const std::string kPageGroup = "subMenueWidgets";
    static inline const std::string kReplayGroup = "replaycontinuenotification";
    static inline const std::string kBuildBarGroup = "buildmodeUI";
    static inline const std::string kChallengeGroup = "specifyLevelChallengesMenue";

    explicit MenuScreens(GameInstance& game) : game_(game) {}

    void buildStaticWidgets();
    MenuWidget* mainMenu() const;
    void toggleMainMenu();
    void openMenuPage(std::int32_t page);
    void showReplayContinue();
    void showBuildModeBar();
    void showChallengeEditor();
    void buildMenuPage(std::int32_t page, Widget& menu);
    // Makes every open screen again for the window's size now: the menu at
    // the page it showed, the build-mode bar, the challenge editor, the
    // replay notice and the information bar's buttons. Open pop-ups move to
    // the window's new centre.
    void rebuild();

private:
    // The options page's display controls (mode buttons, interface scale).
    void addDisplayOptions(Widget& box, float top);
    // The playlists page's Export and Import buttons and, when asked for,
    // the list of archives to import.
    void addArchiveControls(Widget& menu, float x, float y, float listX, float listY, float listLength);
    GameInstance& game_;
};

} // namespace wirl
