#pragma once
#include <cstdint>

namespace wirl::textid {

// Text-table ids of the interface's texts that the code names: the menus,
// their pages and the pop-ups. Ids 66 to 95 are the kinds' descriptions and
// are named by each kind's own registration.
constexpr std::uint32_t kOptions = 9; // the options page and its tile
constexpr std::uint32_t kMasterVolume = 10;
constexpr std::uint32_t kEffectsVolume = 11;
constexpr std::uint32_t kMusicVolume = 12;
constexpr std::uint32_t kControls = 13;         // the head of the controls list
constexpr std::uint32_t kShareExplanation = 14; // the share page's explanation
constexpr std::uint32_t kUpload = 15;
constexpr std::uint32_t kDescription = 16;
constexpr std::uint32_t kTitle = 17;
constexpr std::uint32_t kAutoAdvanceOption = 18;
constexpr std::uint32_t kAnimateCablesOption = 19;
constexpr std::uint32_t kControlMove = 20;
constexpr std::uint32_t kControlZoom = 21;
constexpr std::uint32_t kControlNextSong = 22;
constexpr std::uint32_t kControlRestart = 23;
constexpr std::uint32_t kControlSave = 24;
constexpr std::uint32_t kControlRotate = 25;
constexpr std::uint32_t kExit = 26; // the exit tile and the quit question's title
constexpr std::uint32_t kControlDelete = 27;
constexpr std::uint32_t kControlSelect = 28;
constexpr std::uint32_t kControlDuplicate = 29;
constexpr std::uint32_t kAbort = 30;
constexpr std::uint32_t kOk = 31;
constexpr std::uint32_t kShare = 32;            // the share page and its tile
constexpr std::uint32_t kPlaylists = 33;        // the playlists page and its tile
constexpr std::uint32_t kDefaultPlaylists = 34; // the playlists page's columns
constexpr std::uint32_t kCustomPlaylists = 35;
constexpr std::uint32_t kSharedPlaylists = 36;
constexpr std::uint32_t kNewPlaylist = 37;
constexpr std::uint32_t kNewLevel = 38;
constexpr std::uint32_t kLevels = 39; // the levels page and its tile
constexpr std::uint32_t kLanguages = 40;
constexpr std::uint32_t kControlNextLevel = 41;
constexpr std::uint32_t kControlPreviousLevel = 42;
constexpr std::uint32_t kControlBuildMode = 43;
constexpr std::uint32_t kMouseWheel = 44;
constexpr std::uint32_t kRightMouseButton = 45;
constexpr std::uint32_t kOpenSharedPlaylists = 46;
constexpr std::uint32_t kPlaylistShared = 47;
constexpr std::uint32_t kUploading = 48;
constexpr std::uint32_t kShareFailed = 49;
constexpr std::uint32_t kNoLevelName = 50;
constexpr std::uint32_t kNoPlaylistName = 51;
constexpr std::uint32_t kCannotCreateLevel = 52;
constexpr std::uint32_t kLevelExists = 53;
constexpr std::uint32_t kPlaylistExists = 54;
constexpr std::uint32_t kEditOfficial = 55; // an official level cannot be edited
constexpr std::uint32_t kEnterName = 56;    // a name field's placeholder
constexpr std::uint32_t kEnterDescription = 57;
constexpr std::uint32_t kCustomise = 58; // the colours page and its tile
constexpr std::uint32_t kRed = 59;
constexpr std::uint32_t kGreen = 60;
constexpr std::uint32_t kBlue = 61;
constexpr std::uint32_t kMainColour = 62;
constexpr std::uint32_t kButtonColour = 63;
constexpr std::uint32_t kGateColour = 64;
constexpr std::uint32_t kReset = 65;
constexpr std::uint32_t kSaveChanges = 96;
constexpr std::uint32_t kYes = 97;
constexpr std::uint32_t kNo = 98;
constexpr std::uint32_t kLoadLevel = 99;
constexpr std::uint32_t kMoveUp = 100;
constexpr std::uint32_t kMoveDown = 101;
constexpr std::uint32_t kRename = 102;
constexpr std::uint32_t kNewLevelName = 103;
constexpr std::uint32_t kPlaylistExplanation = 104; // the playlists page's explanation
constexpr std::uint32_t kQuitQuestion = 105;
constexpr std::uint32_t kPlaylist = 106;
constexpr std::uint32_t kSaved = 107;
constexpr std::uint32_t kNotSaved = 108;
constexpr std::uint32_t kQuitWithoutSaving = 109;
constexpr std::uint32_t kSavingOff = 110;
constexpr std::uint32_t kLevelsSkipped = 111;
constexpr std::uint32_t kPlaylistsDownloaded = 112;
// "Save changes?": its answers and the line naming the levels at stake.
constexpr std::uint32_t kSaveAnswer = 113;
constexpr std::uint32_t kDontSave = 114;
constexpr std::uint32_t kCancel = 115;
constexpr std::uint32_t kUnsavedLevels = 116;
constexpr std::uint32_t kSubLevelMissing = 117; // a sub-level box clicked in play has no level
constexpr std::uint32_t kDuplicateIds = 118;    // told once when a playlist opens
constexpr std::uint32_t kSharedNotStored = 119; // a shared playlist that could not be copied
constexpr std::uint32_t kOpeningPlaylist = 120; // the progress line of a long playlist
constexpr std::uint32_t kRenameFailed = 121;
constexpr std::uint32_t kInterfaceEnd = 122; // one past the interface's texts

// Text-table ids of the texts that tell the player what happens on the
// board. They form a block of their own, apart from the interface's texts.
constexpr std::uint32_t kFirst = 200;
constexpr std::uint32_t kLossBomb = 200;         // a bomb got current
constexpr std::uint32_t kLossTimedBomb = 201;    // a timed bomb ran out
constexpr std::uint32_t kPlaylistFinished = 202; // the last level of a playlist was won
constexpr std::uint32_t kMusicPrefix = 203;      // before a song's title
constexpr std::uint32_t kTrophyTooltip = 204;    // the trophy badge
constexpr std::uint32_t kRankTooltip = 205;      // the hexagon (rank) badge
constexpr std::uint32_t kDeleteModeOn = 206;     // build mode's delete mode
constexpr std::uint32_t kTextPlaceholder = 207;  // an empty text piece
constexpr std::uint32_t kTextEditingHint = 208;  // while a text piece is edited
constexpr std::uint32_t kLevelLine = 209;        // "Level" before the number and name
constexpr std::uint32_t kLevelComplete = 210;    // the bar's line after a win
constexpr std::uint32_t kClickToContinue = 211;  // after it, without auto-advance
constexpr std::uint32_t kChallengesMet = 212;    // before the challenges the win met
constexpr std::uint32_t kChallengeClicks = 213;
constexpr std::uint32_t kChallengeTime = 214;
constexpr std::uint32_t kChallengeAttempts = 215;
constexpr std::uint32_t kEnd = 216; // one past the last

// The options that help players see the board: a block of their own.
constexpr std::uint32_t kAccessFirst = 240;
constexpr std::uint32_t kColourMarksOption = 240; // the colour marks' checkbox
constexpr std::uint32_t kAccessEnd = 241;         // one past the last

// The display options: a block of their own.
constexpr std::uint32_t kDisplayFirst = 250;
constexpr std::uint32_t kFullScreen = 250;
constexpr std::uint32_t kWindowMode = 251;
constexpr std::uint32_t kBorderless = 252;
constexpr std::uint32_t kInterfaceSize = 253; // before the interface's size in percent
constexpr std::uint32_t kDisplayEnd = 254;    // one past the last

// Build mode's safety net: a block of its own.
constexpr std::uint32_t kBuildFirst = 260;
constexpr std::uint32_t kRecoverQuestion = 260; // a level opened with unsaved changes kept
constexpr std::uint32_t kAutosaveFailed = 261;  // the changes could not be kept
// Direct editing in the controls list.
constexpr std::uint32_t kControlSelectAll = 262;
constexpr std::uint32_t kControlClipboard = 263;  // copy, cut, paste
constexpr std::uint32_t kShiftDrag = 264;         // names the mouse control
constexpr std::uint32_t kControlSelectArea = 265; // and Shift+click
constexpr std::uint32_t kDrag = 266;              // names the mouse control
constexpr std::uint32_t kControlDragPiece = 267;  // move a piece or lay a cable
constexpr std::uint32_t kBuildEnd = 268;          // one past the last

// The returning player's block: the information bar's tips about the game
// and the controls list's texts.
constexpr std::uint32_t kReturnFirst = 270;
constexpr std::uint32_t kTipFirst = 270; // the tips, one id each
constexpr std::uint32_t kTipEnd = 277;   // one past the last tip
// The controls list's headings, one for each place keys act in.
constexpr std::uint32_t kKeysAnywhere = 277;
constexpr std::uint32_t kKeysPlaying = 278;
constexpr std::uint32_t kKeysBuilding = 279;
// What keys do, beside the older kControl texts above.
constexpr std::uint32_t kControlBack = 280; // Escape: put away, leave a sub-level, quit
constexpr std::uint32_t kControlHint = 281;
constexpr std::uint32_t kControlContinue = 282; // after a win or a loss
constexpr std::uint32_t kControlUndoRedo = 283;
constexpr std::uint32_t kControlChallenges = 284;
constexpr std::uint32_t kControlRemoveLoose = 285; // pieces without a cable
constexpr std::uint32_t kControlLockView = 286;
constexpr std::uint32_t kControlSaveView = 287; // the camera kept with the level
constexpr std::uint32_t kControlReplay = 288;   // mark and replay recorded clicks
constexpr std::uint32_t kControlNextRun = 289;
constexpr std::uint32_t kReturnEnd = 290; // one past the last

// What the board says about its own rules: descriptions with truth tables
// and the challenges line. A block of its own.
constexpr std::uint32_t kReadableFirst = 290;
constexpr std::uint32_t kColourBoxDescription = 290;
constexpr std::uint32_t kAndTable = 291;
constexpr std::uint32_t kOrTable = 292;
constexpr std::uint32_t kXorTable = 293;
constexpr std::uint32_t kNorTable = 294;
constexpr std::uint32_t kXnorTable = 295;
constexpr std::uint32_t kNotTable = 296;
constexpr std::uint32_t kChallengesLine = 297; // before the challenges shown while playing
constexpr std::uint32_t kReadableEnd = 298;    // one past the last

// Passing levels on: playlist archives, proven levels and hints. Texts with
// {1}, {2} get their values through fillText (res/TextTable.h).
constexpr std::uint32_t kShareFirst = 300;
constexpr std::uint32_t kExport = 300; // the playlists page's archive buttons
constexpr std::uint32_t kImport = 301;
constexpr std::uint32_t kImportWhich = 302; // the head of the archives list
constexpr std::uint32_t kHintButton = 303;  // the information bar's hint button
constexpr std::uint32_t kNothingToExport = 304;
constexpr std::uint32_t kNotExported = 305;    // {1}: the playlist
constexpr std::uint32_t kExported = 306;       // {1}: the playlist, {2}: the file
constexpr std::uint32_t kNotImported = 307;    // {1}: the archive
constexpr std::uint32_t kImported = 308;       // {1}: the archive, {2}: the playlist's name
constexpr std::uint32_t kNoArchives = 309;     // {1}: the suffix, {2}: the folder
constexpr std::uint32_t kNoHint = 310;         // the level has no winning play
constexpr std::uint32_t kNoFurtherClick = 311; // the solution has no press left
constexpr std::uint32_t kHintLine = 312;       // {1}: the hint's number
constexpr std::uint32_t kHintWait = 313;       // {1}: seconds
constexpr std::uint32_t kHintHold = 314;       // {1}: seconds
constexpr std::uint32_t kHintClick = 315;
constexpr std::uint32_t kNotSharedUnproven = 316; // the upload refused; the levels follow
constexpr std::uint32_t kWinTheseFirst = 317;     // the upload form's list of unproven levels
constexpr std::uint32_t kMoreLevels = 318;        // {1}: how many more
constexpr std::uint32_t kShareEnd = 319;          // one past the last

// The end of the campaign: a screen of its own with the run's totals.
constexpr std::uint32_t kEndingFirst = 320;
constexpr std::uint32_t kCampaignDone = 320;  // its heading
constexpr std::uint32_t kEndLevelsWon = 321;  // "Levels won: 69 of 69"
constexpr std::uint32_t kEndOf = 322;         // the "of" between them
constexpr std::uint32_t kEndAttempts = 323;   // attempts over every level
constexpr std::uint32_t kEndExplosions = 324; // bombs set off
constexpr std::uint32_t kEndChallenges = 325; // challenges met
constexpr std::uint32_t kEndCoinsRank = 326;  // coins and rank
constexpr std::uint32_t kEndHints = 327;      // hints used
constexpr std::uint32_t kEndThanks = 328;     // the last line
constexpr std::uint32_t kEndReached = 329;    // the heading while levels are left unwon
constexpr std::uint32_t kEndingEnd = 330;     // one past the last

// One past the last id of the table.
constexpr std::uint32_t kTableEnd = kEndingEnd;

} // namespace wirl::textid
