/*
 * Holds the interface texts in two lists, English and German, each a vector of strings indexed by
 * a numeric text id. The constructor fills both through setText: first the plain numbers 0 to 112,
 * then named textid constants, then a table that gives each id both translations at once. getText
 * picks the list by language and returns a copy, which is empty for an unknown language or an
 * unset id. fillText is a free helper that replaces markers from {1} to {99} in a fetched text
 * with the given values.
 */
#include "res/TextTable.h"

#include "base/TextIds.h"

#include <utility>

namespace wirl {

// Every id here is written into both lists. An id set in neither list stays an empty string, and
// setting the same id twice keeps the later text.
TextTable::TextTable() {
    // Ids 66 to 95 are the segment descriptions; the others label widgets and pop-ups.
    setText(english, 0, "Condition");
    // Ids are bare numbers here, so an English and a German entry belong together only by sharing
    // a number. getText looks that number up in whichever list language selects.
    setText(english, 1, "Condition-Amount");
    setText(english, 2, "Reward-Amount");
    setText(english, 3, "Reward");
    setText(english, 4, "Lives");
    setText(english, 5, "Coins");
    // Ids 6 and 7 hold the same words as the board rows kChallengeClicks and kChallengeTime, yet
    // they are separate entries, so editing one leaves the other as it is.
    setText(english, 6, "clicks");
    setText(english, 7, "time");
    setText(english, 8, "trys");
    setText(english, 9, "Options");
    setText(english, 10, "Master Volume");
    setText(english, 11, "FX Volume");
    setText(english, 12, "Music Volume");
    setText(english, 13, "Controls");
    // The \n is stored as part of the text. getText returns it unchanged, and fillText copies it
    // like any other character.
    setText(english, 14,
            "Share the open playlist with other players.\nThe level open now becomes its preview.");
    setText(english, 15, "Upload");
    setText(english, 16, "Description");
    setText(english, 17, "Title");
    setText(english, 18, "Auto advance to next level");
    setText(english, 19, "Animate cables");
    setText(english, 20, "Movement");
    setText(english, 21, "Zoom");
    setText(english, 22, "Next song");
    setText(english, 23, "Restart level");
    setText(english, 24, "Save level");
    setText(english, 25, "Rotate gate");
    setText(english, 26, "Exit");
    setText(english, 27, "Delete Gate");
    setText(english, 28, "Select Gate");
    setText(english, 29, "Duplicate last gate");
    setText(english, 30, "Abort");
    setText(english, 31, "OK");
    setText(english, 32, "Share");
    setText(english, 33, "Playlists");
    setText(english, 34, "Default");
    setText(english, 35, "Custom");
    setText(english, 36, "Shared");
    setText(english, 37, "Create new playlist");
    setText(english, 38, "Create new level");
    setText(english, 39, "Levels");
    setText(english, 40, "Languages");
    setText(english, 41, "Next level");
    setText(english, 42, "Previous level");
    setText(english, 43, "Toggle Build-mode");
    setText(english, 44, "Mousewheel");
    setText(english, 45, "Right Mouse Button");
    setText(english, 46, "Open shared playlists");
    setText(english, 47, "Playlist shared.");
    setText(english, 48, "Uploading");
    setText(english, 49, "Sharing the playlist failed.");
    setText(english, 50, "Please enter a level name");
    setText(english, 51, "Please enter a playlist name");
    setText(english, 52, "Can't create level in this playlist");
    setText(english, 53, "Level already exists");
    setText(english, 54, "Playlist already exists");
    setText(english, 55, "Create your own playlist to edit levels");
    setText(english, 56, "Enter name here");
    setText(english, 57, "Enter description here");
    setText(english, 58, "Customize");
    setText(english, 59, "Red");
    setText(english, 60, "Green");
    setText(english, 61, "Blue");
    setText(english, 62, "Main color");
    setText(english, 63, "Button color");
    setText(english, 64, "Gate color");
    setText(english, 65, "Reset");
    setText(english, 66, "Cable");
    setText(english, 67, "AND: Active, when both inputs are powered");
    setText(english, 68, "OR: Active, when at least one input is powered");
    setText(english, 69, "Splits the current into multiple outputs");
    setText(english, 70, "Select where you want the current to go");
    setText(english, 71, "Here it starts. Your battery.");
    setText(english, 72, "The output always is the opposite of the input");
    setText(english, 73, "XOR: Active, when exactly one input is powered");
    setText(english, 74, "NOR: Active, when both inputs are NOT powered");
    setText(english, 75, "Be careful! Don't power this, or everything blows up!");
    setText(english, 76, "Your goal! Power all targets to win the level.");
    setText(english, 77, "Radio: When powered, all receivers will power too");
    setText(english, 78, "Receiver: Active, when at least one radio is active");
    setText(english, 79, "Dynamic Radio: Only sends to Receivers with the same input");
    setText(english, 80, "Dynamic Receiver: Only activated by radios with the same input");
    setText(english, 81, "Apply the currents as shown in order to the lock to activate the output");
    setText(english, 82, "Once the input is powered, the output will stay active forever");
    setText(english, 83, "Power this gate before the time runs out, or everything blows up");
    setText(english, 84, "Allow or block a current to pass through");
    setText(english, 85, "If input is powered, the green lane is active, otherwise the red lane");
    setText(english, 86, "Equal: Output is active, when both inputs are the same");
    setText(english, 87, "FlipFlop: Output switches every time, the input changes from off to on");
    // The 0.25 is fixed wording with no {n} marker, so fillText leaves it alone. The German entry
    // for id 88 writes it as 0,25.
    setText(english, 88, "When input is powered, output flips every 0.25 seconds");
    setText(english, 89, "When input is powered, keep pressed in order for the output to be active");
    setText(english, 90, "Once the trigger was powered, no current can ever pass through the gate anymore");
    setText(english, 91, "Disruptor: When active, no radio will send and no receiver will be active");
    setText(english, 92, "Unspecified");
    setText(english, 93, "Changes output direction each time the input switches from off to on");
    setText(english, 94, "Select from which input you want to use the current");
    setText(english, 95, "Text");
    setText(english, 96, "Save changes?");
    setText(english, 97, "Yes");
    setText(english, 98, "No");
    setText(english, 99, "Load Level");
    setText(english, 100, "Move up");
    setText(english, 101, "Move down");
    setText(english, 102, "Rename");
    setText(english, 103, "Enter new level name");
    // The compiler joins the three adjacent literals into one string, and its two \n split the
    // text into three lines.
    setText(english, 104,
            "A playlist is a collection of levels that can be played in order. \nCreate your own playlist in "
            "order to create your \nown levels (and share them with other players).");
    setText(english, 105, "Quit Wirl?");
    setText(english, 106, "Playlist");
    setText(english, 107, "Saved");
    setText(english, 108, "Could not save:");
    setText(english, 109, "Quit without saving?");
    setText(english, 110, "Saving is off:");
    setText(english, 111, "These levels cannot be opened and were skipped:");
    setText(english, 112, "New shared playlists downloaded:");
    // From here the ids are textid constants. setText grows the list to reach each one, which
    // leaves empty strings between 112 and any larger value. A constant equal to an earlier number
    // replaces that entry.
    setText(english, textid::kSaveAnswer, "Save");
    setText(english, textid::kDontSave, "Don't save");
    setText(english, textid::kCancel, "Cancel");
    setText(english, textid::kUnsavedLevels, "Unsaved changes in:");
    // States the B key in fixed wording, as several board rows do for H, R and Q. No marker fills
    // in a key, so these strings must be edited by hand if a key changes.
    setText(english, textid::kSubLevelMissing,
            "The level inside this box does not exist yet. Build it in build mode (B).");
    // One string, split over two literals that the compiler joins.
    setText(english, textid::kDuplicateIds,
            "Some levels of this playlist share an id. Each row of the levels page still acts on its own "
            "level:");
    setText(english, textid::kSharedNotStored, "These shared playlists could not be stored:");
    setText(english, textid::kOpeningPlaylist, "Opening playlist");
    // This is the last English entry here. The German block repeats ids 0 to 112 and these same
    // nine named ids, so neither list holds one of them that the other lacks.
    setText(english, textid::kRenameFailed, "The level could not be renamed:");

    // German; 66 stays as in English.
    setText(german, 0, "Bedingung");
    // The German block follows the English one id by id. An entry left out here would show as an
    // empty string in German, not as the English text.
    setText(german, 1, "Bedingungsmenge");
    setText(german, 2, "Belohnungsmenge");
    setText(german, 3, "Belohnung");
    setText(german, 4, "Leben");
    setText(german, 5, "Münzen");
    setText(german, 6, "Klicks");
    setText(german, 7, "Zeit");
    setText(german, 8, "Versuche");
    setText(german, 9, "Optionen");
    setText(german, 10, "Gesamtlautstärke");
    setText(german, 11, "Effektlautstärke");
    setText(german, 12, "Musiklautstärke");
    setText(german, 13, "Steuerung");
    // Like English id 14, the German text keeps one \n after its first sentence.
    setText(german, 14,
            "Teile die geöffnete Playlist mit anderen Spielern.\nDas geöffnete Level wird ihr Vorschaubild.");
    setText(german, 15, "Hochladen");
    setText(german, 16, "Beschreibung");
    setText(german, 17, "Titel");
    setText(german, 18, "Automatisch zum nächsten Level");
    setText(german, 19, "Kabel animieren");
    setText(german, 20, "Bewegung");
    setText(german, 21, "Zoom");
    setText(german, 22, "Nächstes Lied");
    setText(german, 23, "Level neu starten");
    setText(german, 24, "Level speichern");
    setText(german, 25, "Gatter drehen");
    setText(german, 26, "Beenden");
    setText(german, 27, "Gatter löschen");
    setText(german, 28, "Gatter auswählen");
    setText(german, 29, "Letztes Gatter duplizieren");
    setText(german, 30, "Abbrechen");
    setText(german, 31, "OK");
    setText(german, 32, "Teilen");
    setText(german, 33, "Playlists");
    setText(german, 34, "Standard");
    setText(german, 35, "Eigene");
    setText(german, 36, "Geteilt");
    setText(german, 37, "Neue Playlist erstellen");
    setText(german, 38, "Neues Level erstellen");
    setText(german, 39, "Level");
    setText(german, 40, "Sprachen");
    setText(german, 41, "Nächstes Level");
    setText(german, 42, "Vorheriges Level");
    setText(german, 43, "Baumodus umschalten");
    setText(german, 44, "Mausrad");
    setText(german, 45, "Rechte Maustaste");
    setText(german, 46, "Geteilte Playlists öffnen");
    setText(german, 47, "Playlist geteilt.");
    setText(german, 48, "Wird hochgeladen");
    setText(german, 49, "Teilen der Playlist fehlgeschlagen.");
    setText(german, 50, "Bitte gib einen Levelnamen ein");
    setText(german, 51, "Bitte gib einen Playlistnamen ein");
    setText(german, 52, "In dieser Playlist können keine Level erstellt werden");
    setText(german, 53, "Level existiert bereits");
    setText(german, 54, "Playlist existiert bereits");
    setText(german, 55, "Erstelle deine eigene Playlist, um Level zu bearbeiten");
    setText(german, 56, "Namen hier eingeben");
    setText(german, 57, "Beschreibung hier eingeben");
    setText(german, 58, "Anpassen");
    setText(german, 59, "Rot");
    setText(german, 60, "Grün");
    setText(german, 61, "Blau");
    setText(german, 62, "Hauptfarbe");
    setText(german, 63, "Knopffarbe");
    setText(german, 64, "Gatterfarbe");
    setText(german, 65, "Zurücksetzen");
    setText(german, 66, "Kabel");
    setText(german, 67, "UND: Aktiv, wenn beide Eingänge an sind.");
    setText(german, 68, "ODER: Aktiv, wenn mindestens ein Eingang an ist.");
    setText(german, 69, "Teilt den Strom auf mehrere Ausgänge auf.");
    setText(german, 70, "Wähle, wohin der Strom fließen soll.");
    setText(german, 71, "Hier fängt alles an. Deine Batterie.");
    setText(german, 72, "Der Ausgang ist immer das Gegenteil des Eingangs.");
    setText(german, 73, "XOR: Aktiv, wenn genau ein Eingang an ist.");
    setText(german, 74, "NOR: Aktiv, wenn beide Eingänge NICHT an sind.");
    setText(german, 75, "Vorsicht! Versorge das nicht mit Strom, sonst fliegt alles in die Luft!");
    setText(german, 76, "Dein Ziel! Versorge alle Ziele mit Strom, um das Level zu gewinnen.");
    setText(german, 77, "Sender: Wenn er an ist, sind auch alle Empfänger an.");
    setText(german, 78, "Empfänger: Aktiv, wenn mindestens ein Sender aktiv ist.");
    setText(german, 79, "Dynamischer Sender: Sendet nur an Empfänger mit demselben Eingang.");
    setText(german, 80, "Dynamischer Empfänger: Wird nur von Sendern mit demselben Eingang aktiviert.");
    setText(german, 81,
            "Lege die Ströme in der gezeigten Reihenfolge an das Schloss an, um den Ausgang zu aktivieren.");
    setText(german, 82, "Sobald der Eingang an ist, bleibt der Ausgang für immer aktiv.");
    setText(german, 83,
            "Versorge dieses Gatter mit Strom, bevor die Zeit abläuft, sonst fliegt alles in die Luft.");
    setText(german, 84, "Lass einen Strom durch oder halte ihn auf.");
    setText(german, 85, "Wenn der Eingang an ist, ist die grüne Bahn aktiv, sonst die rote.");
    setText(german, 86, "Gleich: Der Ausgang ist aktiv, wenn beide Eingänge gleich sind.");
    setText(german, 87, "FlipFlop: Der Ausgang wechselt jedes Mal, wenn der Eingang von aus auf an springt.");
    setText(german, 88, "Wenn der Eingang an ist, wechselt der Ausgang alle 0,25 Sekunden.");
    setText(german, 89, "Wenn der Eingang an ist, halte gedrückt, damit der Ausgang aktiv ist.");
    setText(german, 90, "Sobald der Auslöser Strom hatte, kann nie wieder Strom durch das Gatter fließen.");
    setText(german, 91, "Störsender: Wenn er aktiv ist, sendet kein Sender und kein Empfänger ist aktiv.");
    setText(german, 92, "Undefiniert");
    setText(german, 93, "Wechselt die Ausgangsrichtung jedes Mal, wenn der Eingang von aus auf an springt.");
    setText(german, 94, "Wähle, von welchem Eingang der Strom genommen werden soll.");
    setText(german, 95, "Text");
    setText(german, 96, "Änderungen speichern?");
    setText(german, 97, "Ja");
    setText(german, 98, "Nein");
    setText(german, 99, "Level laden");
    setText(german, 100, "Nach oben");
    setText(german, 101, "Nach unten");
    setText(german, 102, "Umbenennen");
    setText(german, 103, "Neuen Levelnamen eingeben");
    // Its \n breaks fall at other words than in English id 104, because each entry carries its own
    // breaks.
    setText(german, 104,
            "Eine Playlist ist eine Reihe von Leveln, welche hintereinander \ngespielt werden kann. Erstelle "
            "deine eigene Playlist, um deine \neigenen Level zu erstellen und sie mit anderen zu teilen.");
    setText(german, 105, "Wirl beenden?");
    setText(german, 106, "Playlist");
    setText(german, 107, "Gespeichert");
    setText(german, 108, "Konnte nicht gespeichert werden:");
    setText(german, 109, "Ohne Speichern beenden?");
    setText(german, 110, "Speichern ist ausgeschaltet:");
    setText(german, 111, "Diese Level lassen sich nicht öffnen und wurden übersprungen:");
    setText(german, 112, "Neue geteilte Playlists heruntergeladen:");
    // In German this is the same word as id 30, yet as its own id it can change without touching
    // id 30.
    setText(german, textid::kSaveAnswer, "Speichern");
    setText(german, textid::kDontSave, "Nicht speichern");
    setText(german, textid::kCancel, "Abbrechen");
    setText(german, textid::kUnsavedLevels, "Ungespeicherte Änderungen in:");
    setText(german, textid::kSubLevelMissing,
            "Das Level in dieser Box gibt es noch nicht. Baue es im Baumodus (B).");
    setText(german, textid::kDuplicateIds,
            "Einige Level dieser Playlist teilen eine ID. Jede Zeile der Levelseite wirkt weiter auf ihr "
            "eigenes Level:");
    setText(german, textid::kSharedNotStored, "Diese geteilten Playlists konnten nicht abgelegt werden:");
    setText(german, textid::kOpeningPlaylist, "Playlist wird geöffnet");
    setText(german, textid::kRenameFailed, "Das Level konnte nicht umbenannt werden:");

    // What happens on the board: losses, the end of a playlist, the badges,
    // build mode's delete mode and text pieces.
    const struct {
        // Each row binds one id to both translations, so the loop below cannot add a text to one
        // list only. The tip rows use kTipFirst plus 0 to 6, which are seven consecutive ids, so
        // the n-th tip is kTipFirst + n.
        std::uint32_t id;
        // Rows such as kExported, kHintLine and kMoreLevels carry {1} and {2}, the markers that
        // fillText replaces. The German kNoArchives names {2} before {1}, which still fills
        // correctly because markers are matched by number, not by position.
        const char* english;
        // setText takes a std::string, so each pointer becomes an owned copy when it is stored.
        const char* german;
    } board[] = {
        {textid::kLossBomb, "A bomb got current and blew up. The level starts again.",
         "Eine Bombe bekam Strom und ist explodiert. Das Level beginnt von vorn."},
        {textid::kLossTimedBomb, "The time ran out and the bomb blew up. The level starts again.",
         "Die Zeit ist abgelaufen, die Bombe ist explodiert. Das Level beginnt von vorn."},
        {textid::kPlaylistFinished, "Playlist finished! Choose the next one on the playlists page.",
         "Playlist geschafft! Wähle die nächste auf der Seite Playlists."},
        {textid::kMusicPrefix, "Music: ", "Musik: "},
        {textid::kTrophyTooltip, "Trophy of this level: beat its time, click and attempt limits",
         "Pokal dieses Levels: unterbiete seine Grenzen für Zeit, Klicks und Versuche"},
        {textid::kRankTooltip, "Your rank: it rises as you solve levels",
         "Dein Rang: er steigt mit jedem gelösten Level"},
        {textid::kDeleteModeOn, "Delete mode: click a piece to remove it. Q ends it.",
         "Löschmodus: klicke ein Teil an, um es zu entfernen. Q beendet ihn."},
        {textid::kTextPlaceholder, "Type your text", "Text eingeben"},
        {textid::kTextEditingHint, "Typing into the text. Enter or a click elsewhere ends it.",
         "Du schreibst in den Text. Enter oder ein Klick daneben beendet es."},
        {textid::kLevelLine, "Level", "Level"},
        {textid::kLevelComplete, "Level complete.", "Level geschafft."},
        {textid::kClickToContinue, "Click here to continue.", "Klicke hier, um weiterzuspielen."},
        {textid::kChallengesMet, "Challenges met:", "Herausforderungen geschafft:"},
        {textid::kChallengeClicks, "clicks", "Klicks"},
        {textid::kChallengeTime, "time", "Zeit"},
        {textid::kChallengeAttempts, "attempts", "Versuche"},
        {textid::kColourMarksOption, "Colour-blind shape marks", "Formen für Farbenblinde"},
        {textid::kFullScreen, "Full screen", "Vollbild"},
        {textid::kWindowMode, "Window", "Fenster"},
        {textid::kBorderless, "Borderless", "Rahmenlos"},
        {textid::kInterfaceSize, "Interface", "Oberfläche"},
        {textid::kRecoverQuestion,
         "This level has changes that were never saved: the game ended while you were building. "
         "Bring them back?",
         "Dieses Level hat Änderungen, die nie gespeichert wurden: das Spiel endete während des Bauens. "
         "Wiederherstellen?"},
        {textid::kTipFirst,
         "Tip: click a switch to turn it on or off. Current runs from the battery along the cables.",
         "Tipp: Klicke auf einen Schalter, um ihn ein- oder auszuschalten. Der Strom fließt von der "
         "Batterie durch die Kabel."},
        {textid::kTipFirst + 1, "Tip: power every target to win. A bomb that gets current blows up.",
         "Tipp: Versorge jedes Ziel mit Strom, um zu gewinnen. Eine Bombe, die Strom bekommt, explodiert."},
        {textid::kTipFirst + 2, "Tip: point at a piece and this bar says what it does.",
         "Tipp: Zeige auf ein Teil, und diese Leiste sagt, was es tut."},
        {textid::kTipFirst + 3, "Tip: stuck? H shows a hint for this level.",
         "Tipp: Du kommst nicht weiter? H zeigt einen Hinweis für dieses Level."},
        {textid::kTipFirst + 4,
         "Tip: R restarts the level. The mouse wheel zooms, W, A, S and D move the view.",
         "Tipp: R startet das Level neu. Das Mausrad zoomt, W, A, S und D bewegen die Ansicht."},
        {textid::kTipFirst + 5,
         "Tip: in your own playlists B opens build mode: a right click picks a piece, R turns it.",
         "Tipp: In deinen eigenen Playlists öffnet B den Baumodus: ein Rechtsklick wählt ein Teil, R dreht "
         "es."},
        {textid::kTipFirst + 6, "Tip: every key is listed on the options page, under Controls.",
         "Tipp: Alle Tasten stehen auf der Seite Optionen, unter Steuerung."},
        {textid::kKeysAnywhere, "Anywhere", "Überall"},
        {textid::kKeysPlaying, "While playing", "Beim Spielen"},
        {textid::kKeysBuilding, "In build mode", "Im Baumodus"},
        {textid::kControlBack, "Back, or quit", "Zurück oder beenden"},
        {textid::kControlHint, "Show a hint", "Hinweis zeigen"},
        {textid::kControlContinue, "Go on after a win or loss", "Nach Sieg oder Niederlage weiter"},
        {textid::kControlUndoRedo, "Undo / redo", "Rückgängig / wiederholen"},
        {textid::kControlChallenges, "Edit the challenges", "Herausforderungen bearbeiten"},
        {textid::kControlRemoveLoose, "Remove pieces without cables", "Teile ohne Kabel entfernen"},
        {textid::kControlLockView, "Lock the view", "Ansicht sperren"},
        {textid::kControlSaveView, "Keep the view with the level", "Ansicht im Level speichern"},
        {textid::kControlReplay, "Mark / replay clicks", "Klicks markieren / abspielen"},
        {textid::kControlNextRun, "Start a new run", "Neuen Durchlauf beginnen"},
        {textid::kAutosaveFailed, "Your unsaved changes could not be kept in case the game ends:",
         "Deine ungespeicherten Änderungen konnten nicht für den Fall eines Absturzes gesichert werden:"},
        {textid::kControlSelectAll, "Select everything", "Alles auswählen"},
        {textid::kControlClipboard, "Copy, cut, paste", "Kopieren, ausschneiden, einfügen"},
        {textid::kShiftDrag, "Shift + drag", "Umschalt + Ziehen"},
        {textid::kControlSelectArea, "Select with a rectangle (Shift + click: one piece more or less)",
         "Mit einem Rechteck auswählen (Umschalt + Klick: ein Teil mehr oder weniger)"},
        {textid::kDrag, "Drag", "Ziehen"},
        {textid::kControlDragPiece, "Move a piece, or lay a cable from node to node",
         "Ein Teil verschieben oder ein Kabel von Knoten zu Knoten legen"},
        {textid::kCampaignDone, "The campaign is done! Every level of Wirl is lit.",
         "Die Kampagne ist geschafft! Jedes Level von Wirl leuchtet."},
        {textid::kEndReached, "The campaign's last level is won! Some levels before it are still waiting.",
         "Das letzte Level der Kampagne ist gewonnen! Ein paar Level davor warten noch."},
        {textid::kEndLevelsWon, "Levels won:", "Gewonnene Level:"},
        {textid::kEndOf, "of", "von"},
        {textid::kEndAttempts, "Attempts:", "Versuche:"},
        {textid::kEndExplosions, "Bombs set off:", "Gezündete Bomben:"},
        {textid::kEndChallenges, "Challenges met:", "Erfüllte Herausforderungen:"},
        {textid::kEndCoinsRank, "Coins and rank:", "Münzen und Rang:"},
        {textid::kEndHints, "Hints used:", "Genutzte Hinweise:"},
        {textid::kEndThanks, "Thank you for playing. Build your own levels in build mode (B).",
         "Danke fürs Spielen. Baue eigene Level im Baumodus (B)."},
        {textid::kColourBoxDescription,
         "Colour box: passes a powered input on in the colour it holds. Each click takes the next: none, "
         "blue, red, green.",
         "Farbbox: gibt einen Strom am Eingang in ihrer Farbe weiter. Jeder Klick wählt die nächste: keine, "
         "Blau, Rot, Grün."},
        {textid::kAndTable,
         "AND: on only when both inputs are on, always blue.\nA off, B off: off | A on, B off: off | A off, "
         "B on: off | both on: on",
         "UND: nur an, wenn beide Eingänge an sind, immer blau.\nA aus, B aus: aus | A an, B aus: aus | A "
         "aus, B an: aus | beide an: an"},
        {textid::kOrTable,
         "OR: on when at least one input is on.\nA off, B off: off | A on, B off: A's colour | A off, B on: "
         "B's colour | both on: A's colour",
         "ODER: an, wenn mindestens ein Eingang an ist.\nA aus, B aus: aus | A an, B aus: Farbe von A | A "
         "aus, B an: Farbe von B | beide an: Farbe von A"},
        {textid::kXorTable,
         "XOR: on when exactly one input is on.\nA off, B off: off | A on, B off: A's colour | A off, B on: "
         "B's colour | both on: off",
         "XOR: an, wenn genau ein Eingang an ist.\nA aus, B aus: aus | A an, B aus: Farbe von A | A aus, B "
         "an: Farbe von B | beide an: aus"},
        {textid::kNorTable,
         "NOR: on only when neither input is on, then blue.\nA off, B off: on | A on, B off: off | A off, "
         "B on: off | both on: off",
         "NOR: nur an, wenn kein Eingang an ist, dann blau.\nA aus, B aus: an | A an, B aus: aus | A aus, "
         "B an: aus | beide an: aus"},
        {textid::kXnorTable,
         "XNOR: on (blue) when both inputs are alike.\nA off, B off: on | one on: off | both on in one "
         "colour: on | both on in two colours: off",
         "XNOR: an (blau), wenn beide Eingänge gleich sind.\nA aus, B aus: an | einer an: aus | beide an in "
         "einer Farbe: an | beide an in zwei Farben: aus"},
        {textid::kNotTable, "NOT: the opposite of its input.\nInput off: on (blue) | input on: off",
         "NICHT: das Gegenteil seines Eingangs.\nEingang aus: an (blau) | Eingang an: aus"},
        {textid::kChallengesLine, "Challenges", "Herausforderungen"},
        {textid::kExport, "Export", "Exportieren"},
        {textid::kImport, "Import", "Importieren"},
        {textid::kImportWhich, "Import which?", "Welche importieren?"},
        {textid::kHintButton, "Hint (H)", "Tipp (H)"},
        {textid::kNothingToExport, "No playlist is open: open the playlist to export first.",
         "Keine Playlist ist geöffnet: öffne zuerst die Playlist, die du exportieren willst."},
        {textid::kNotExported,
         "The playlist \"{1}\" was not exported:", "Die Playlist \"{1}\" wurde nicht exportiert:"},
        {textid::kExported, "The playlist \"{1}\" was exported to {2}",
         "Die Playlist \"{1}\" wurde exportiert nach {2}"},
        {textid::kNotImported,
         "The archive \"{1}\" was not imported:", "Das Archiv \"{1}\" wurde nicht importiert:"},
        {textid::kImported, "The archive \"{1}\" was added to the custom playlists as \"{2}\".",
         "Das Archiv \"{1}\" wurde als \"{2}\" zu den eigenen Playlists hinzugefügt."},
        {textid::kNoArchives, "No playlist archives ({1}) are in {2}: put one there to import it.",
         "In {2} liegen keine Playlist-Archive ({1}): lege eines dorthin, um es zu importieren."},
        {textid::kNoHint, "No hint: this level has no winning play since its last edit.",
         "Kein Tipp: dieses Level wurde seit seiner letzten Änderung nicht gewonnen."},
        {textid::kNoFurtherClick, "No further click in the solution: wait, or restart (R).",
         "Die Lösung hat keinen weiteren Klick: warte oder starte neu (R)."},
        {textid::kHintLine, "Hint {1}:", "Tipp {1}:"},
        {textid::kHintWait, "wait {1}, then", "warte {1}, dann"},
        {textid::kHintHold, "hold the glowing piece down for {1}",
         "halte das leuchtende Teil {1} lang gedrückt"},
        {textid::kHintClick, "click the glowing piece", "klicke das leuchtende Teil an"},
        {textid::kNotSharedUnproven,
         "The playlist was not shared: win each level after its last edit first. Not proven:",
         "Die Playlist wurde nicht geteilt: gewinne zuerst jedes Level nach seiner letzten Änderung. Noch "
         "nicht gewonnen:"},
        {textid::kWinTheseFirst, "Win these first (not proven since their last edit):",
         "Gewinne zuerst diese (seit ihrer letzten Änderung nicht gewonnen):"},
        {textid::kMoreLevels, "(+{1} more)", "(+{1} weitere)"},
    };
    // This loop runs after the numbered blocks. If a row's id equals one set earlier, the row's
    // text replaces it in both lists.
    for (const auto& t : board) {
        setText(english, t.id, t.english);
        setText(german, t.id, t.german);
    }
}

// Stores text at id in the given list, growing the list first when needed. Ids skipped over by the
// growth hold empty strings.
void TextTable::setText(std::vector<std::string>& list, std::uint32_t id, std::string text) {
    // The list grows to exactly id + 1 entries. Setting id 112 in a list of 112 makes it 113,
    // while a smaller id never shrinks it.
    if (list.size() < static_cast<std::size_t>(id) + 1) list.resize(static_cast<std::size_t>(id) + 1);
    // Overwrites whatever the id held, so a second call for the same id wins.
    list[id] = std::move(text);
}

// Replaces each marker {n}, where n is one or two digits from 1 to values.size(), with values[n -
// 1]. Anything else, including braces that do not form such a marker, is copied as it is. For
// example, Hint {1}: with values holding 3 gives Hint 3:.
std::string fillText(std::string text, const std::vector<std::string>& values) {
    // One pass, so that a value that holds "{2}" stays as it is.
    std::string out;
    // Walks the text one character at a time, building out. A replaced marker is skipped whole and
    // never rescanned.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // This is the first } at or after i. It matters only when text[i] is {, and then it is the
        // brace that would close that marker.
        const std::size_t close = text.find('}', i);
        // Requires one or two characters between the braces. {1} has close - i = 2 and {12} has 3,
        // while {} and {123} fail here and are copied literally.
        if (text[i] == '{' && close != std::string::npos && close > i + 1 && close - i <= 3) {
            const std::string digits = text.substr(i + 1, close - i - 1);
            // Only all-digit contents pass. Together with the length check above, this means
            // digits holds one or two decimal characters.
            if (digits.find_first_not_of("0123456789") == std::string::npos) {
                // This cannot throw or overflow, because the value is at most 99.
                const std::size_t n = std::stoul(digits);
                // Markers out of range stay literal: {0} always does, and so does {3} when only
                // two values are given.
                if (n >= 1 && n <= values.size()) {
                    // values is zero-based, while markers start at 1. For The playlist {1} was
                    // exported to {2}, with values Mine and exports, {1} takes values[0] and {2}
                    // takes values[1].
                    out += values[n - 1];
                    // Setting i to close lets the loop's ++i resume just after the }.
                    i = close;
                    continue;
                }
            }
        }
        // Also reached for a { that does not begin a valid marker, such as {a} or a lone {.
        out += text[i];
    }
    // A text without markers comes back equal to the input.
    return out;
}

// Returns a copy of the text for id in the current language.
std::string TextTable::getText(std::uint32_t id) const {
    const std::vector<std::string>* list = nullptr;
    // language 0 is English and 1 is German. Any other value returns an empty string instead of
    // falling back to a list.
    if (language == 0)
        list = &english;
    else if (language == 1)
        list = &german;
    else
        return {};
    // An id beyond the list's end also returns empty, the same result as an id inside the list
    // that was never set.
    if (id >= list->size()) return {};
    return (*list)[id];
}

} // namespace wirl
