#pragma once
#include <cstdint>

namespace wirl {

// What a widget does when it is used: the number a widget keeps in its
// `action` field and hands to UiHost::runAction or UiHost::setOption.
// 0 is no action: the widget only tells its parent.
namespace menuaction {
constexpr std::int32_t kNone = 0;
constexpr std::int32_t kToggleMenu = 1;     // the information bar's menu button
constexpr std::int32_t kCreatePlaylist = 8; // the playlists page's OK button
constexpr std::int32_t kRotate = 9;         // build mode's bar
constexpr std::int32_t kSave = 10;
constexpr std::int32_t kDeleteMode = 11;
constexpr std::int32_t kSelect = 12;
constexpr std::int32_t kUndo = 13; // build mode's bar
constexpr std::int32_t kRedo = 14;
constexpr std::int32_t kAutoAdvance = 16; // options page checkboxes
constexpr std::int32_t kAnimateCables = 18;
constexpr std::int32_t kContinueReplay = 19; // the replay notice's button
constexpr std::int32_t kOpenWorkshopPage = 21;
constexpr std::int32_t kResetColours = 22;
constexpr std::int32_t kGerman = 23;
constexpr std::int32_t kEnglish = 24;
// The range of the menus' generic actions, run by UiHost::runAction.
constexpr std::int32_t kFirstGeneric = kToggleMenu, kLastGeneric = kEnglish;
// The options page's display buttons, in the order of DisplayMode.
constexpr std::int32_t kFullScreen = 31, kWindowed = 32, kBorderless = 33;
constexpr std::int32_t kSmallerInterface = 34, kLargerInterface = 35;
constexpr std::int32_t kFirstDisplay = kFullScreen, kLastDisplay = kLargerInterface;
// The colour marks' checkbox: an option, apart from the generic actions.
constexpr std::int32_t kColourMarks = 40;
// The playlists page's archive buttons: export the open playlist, show the
// archives to import, and one archive's row in that list; the information
// bar's hint button.
constexpr std::int32_t kExportPlaylist = 41, kShowImports = 42, kImportArchive = 43, kHint = 44;
constexpr std::int32_t kFirstSharing = kExportPlaylist, kLastSharing = kHint;
} // namespace menuaction

// The main menu's pages: what MenuWidget::showPage and
// UiHost::buildMenuPage take and MenuWidget::shownPage keeps.
namespace menupage {
constexpr std::int32_t kNone = -1; // no page shown yet
constexpr std::int32_t kOptions = 0;
constexpr std::int32_t kShare = 1;
constexpr std::int32_t kPlaylists = 2;
constexpr std::int32_t kExit = 4; // only asks whether to quit
constexpr std::int32_t kLevels = 5;
constexpr std::int32_t kColours = 6;
} // namespace menupage

} // namespace wirl
