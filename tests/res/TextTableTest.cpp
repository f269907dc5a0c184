#include "res/TextTable.h"
#include "base/TextIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace wirl {
namespace {

struct Row {
    std::uint32_t id;
    const char* text;
};

// Rows whose exact wording matters: line breaks, odd spellings, punctuation.
const Row kEnglishRows[] = {
    {0, "Condition"},
    {8, "trys"},
    {14, "Share the open playlist with other players.\nThe level open now becomes its preview."},
    {32, "Share"},
    {36, "Shared"},
    {34, "Default"},
    {52, "Can't create level in this playlist"},
    {66, "Cable"},
    {75, "Be careful! Don't power this, or everything blows up!"},
    {88, "When input is powered, output flips every 0.25 seconds"},
    {92, "Unspecified"},
    {96, "Save changes?"},
    {104, "A playlist is a collection of levels that can be played in order. \nCreate your own playlist in "
          "order to create your \nown levels (and share them with other players)."},
    {105, "Quit Wirl?"},
    {106, "Playlist"},
};

const Row kGermanRows[] = {
    {9, "Optionen"},
    {26, "Beenden"},
    {30, "Abbrechen"},
    {31, "OK"},
    {32, "Teilen"},
    {36, "Geteilt"},
    {34, "Standard"},
    {66, "Kabel"},
    {67, "UND: Aktiv, wenn beide Eingänge an sind."},
    {92, "Undefiniert"},
    {96, "Änderungen speichern?"},
    {97, "Ja"},
    {98, "Nein"},
    {104, "Eine Playlist ist eine Reihe von Leveln, welche hintereinander \ngespielt werden kann. Erstelle "
          "deine eigene Playlist, um deine \neigenen Level zu erstellen und sie mit anderen zu teilen."},
    {105, "Wirl beenden?"},
};

TEST(TextTable, StartsInEnglishWithExactTexts) {
    TextTable table;
    EXPECT_EQ(table.language, 0u);
    for (const Row& row : kEnglishRows) EXPECT_EQ(table.getText(row.id), row.text) << "id " << row.id;
}

TEST(TextTable, GermanAnswersAfterSwitch) {
    TextTable table;
    table.language = 1;
    for (const Row& row : kGermanRows) EXPECT_EQ(table.getText(row.id), row.text) << "id " << row.id;
}

// The ids the game shows: the interface's texts, the block of the board's
// own texts, the options that help players see the board, the display
// options, build mode's safety net, the tips and the controls list, the
// board's own rules, passing levels on and the campaign's end.
bool usedId(std::uint32_t id) {
    return id < textid::kInterfaceEnd || (id >= textid::kFirst && id < textid::kEnd) ||
           (id >= textid::kAccessFirst && id < textid::kAccessEnd) ||
           (id >= textid::kDisplayFirst && id < textid::kDisplayEnd) ||
           (id >= textid::kBuildFirst && id < textid::kBuildEnd) ||
           (id >= textid::kReturnFirst && id < textid::kReturnEnd) ||
           (id >= textid::kReadableFirst && id < textid::kReadableEnd) ||
           (id >= textid::kShareFirst && id < textid::kShareEnd) ||
           (id >= textid::kEndingFirst && id < textid::kEndingEnd);
}

TEST(TextTable, EveryIdHasATextInBothLanguages) {
    TextTable table;
    ASSERT_EQ(table.english.size(), static_cast<std::size_t>(textid::kTableEnd));
    ASSERT_EQ(table.german.size(), static_cast<std::size_t>(textid::kTableEnd));
    for (std::uint32_t id = 0; id < textid::kTableEnd; ++id) {
        if (!usedId(id)) continue;
        EXPECT_FALSE(table.english[id].empty()) << "english " << id;
        EXPECT_FALSE(table.german[id].empty()) << "german " << id;
    }
}

// In German no text is left in English: a German text equal to its English
// one is a word both languages share.
TEST(TextTable, GermanLeavesNoTextInEnglish) {
    const std::set<std::string> shared = {"OK", "Level", "Playlist", "Playlists", "Text", "Zoom"};
    TextTable table;
    table.language = 1;
    for (std::uint32_t id = 0; id < textid::kTableEnd; ++id) {
        if (!usedId(id)) continue;
        const std::string german = table.getText(id);
        EXPECT_TRUE(german != table.english[id] || shared.count(german)) << id << " is English: " << german;
    }
}

// Each value in a text with {1}, {2} lands where the language puts it, and
// once: a value that looks like a mark is left as it is.
TEST(TextTable, FillTextPutsValuesWhereTheLanguageWants) {
    TextTable table;
    table.language = 1;
    EXPECT_EQ(fillText(table.getText(textid::kNoArchives), {".wirl.zip", "/home/a/Wirl"}),
              "In /home/a/Wirl liegen keine Playlist-Archive (.wirl.zip): lege eines dorthin, um es zu "
              "importieren.");
    const struct {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    } cases[] = {
        {"{2} before {1}", {"a", "b"}, "b before a"},
        {"{1} and {1}", {"x"}, "x and x"},
        {"{1}", {"{2}", "no"}, "{2}"},
        {"{3} {0} {} {x} {", {"a", "b"}, "{3} {0} {} {x} {"},
        {"no marks", {}, "no marks"},
    };
    for (const auto& c : cases) EXPECT_EQ(fillText(c.text, c.values), c.filled) << c.text;
}

TEST(TextTable, UnknownIdOrLanguageGivesEmptyText) {
    TextTable table;
    for (std::uint32_t language : {0u, 1u}) {
        table.language = language;
        EXPECT_EQ(table.getText(textid::kInterfaceEnd), "") << "language " << language;
        EXPECT_EQ(table.getText(std::numeric_limits<std::uint32_t>::max()), "") << "language " << language;
    }
    table.language = 2;
    EXPECT_EQ(table.getText(0), "");
}

TEST(TextTable, SetTextGrowsTheListAndOverwrites) {
    std::vector<std::string> list;
    TextTable::setText(list, 3, "three");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[3], "three");

    TextTable::setText(list, 1, "one");
    TextTable::setText(list, 3, "drei");
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], "one");
    EXPECT_EQ(list[3], "drei");

    TextTable table;
    const std::uint32_t unused = textid::kInterfaceEnd + 4;
    table.setText(table.german, unused, "neu");
    table.language = 1;
    EXPECT_EQ(table.getText(unused), "neu");
    EXPECT_EQ(table.getText(unused - 2), "");
    table.language = 0;
    EXPECT_EQ(table.getText(unused), "");
}

} // namespace
} // namespace wirl
