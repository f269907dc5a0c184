/*
 * Pins the frame and icon texture spec tables, entry by entry and in load order, against expected
 * arrays, and checks their rules: ids unique within a set, only the straight cable frame repeated,
 * one id naming different files in the two sets, and the folder names used to build a path.
 * expectSet compares each entry's id, file and folder kind by index, so a reordered, changed or
 * missing entry is reported at its position. lookup gives the first spec with an id, or null.
 */
#include "res/TextureRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace wirl {
namespace {

// One expected spec entry; folderKind is an int holding the same Folder constants the tables use.
struct Expected {
    std::uint32_t id;
    const char* file;
    int folderKind;
};

// Both sets as the game's drawing code expects them, in load order.
const Expected kFrameSet[] = {
    // FolderFrames
    {91, "cablestraightoff.png", FolderFrames},
    {92, "cablecurvedoff.png", FolderFrames},
    {93, "circle.png", FolderFrames},
    {94, "circle0in1out.png", FolderFrames},
    {95, "circle1in0out.png", FolderFrames},
    {96, "circle1in1out.png", FolderFrames},
    {97, "circle1in1outinteract.png", FolderFrames},
    {98, "rect.png", FolderFrames},
    {99, "rect1in1out.png", FolderFrames},
    {100, "rect1in3out.png", FolderFrames},
    {101, "rect1in2out.png", FolderFrames},
    {102, "rect1in2outinteract.png", FolderFrames},
    {120, "rect1in2out_ifelse.png", FolderFrames},
    {103, "rect2in1out.png", FolderFrames},
    {104, "rect2in1outinteract.png", FolderFrames},
    {106, "rect3in1out.png", FolderFrames},
    {107, "rect3in1out_fat.png", FolderFrames},
    {108, "rect3in3out.png", FolderFrames},
    {109, "rect3in0out.png", FolderFrames},
    {110, "square.png", FolderFrames},
    {111, "square0in1out.png", FolderFrames},
    {112, "square1in0out.png", FolderFrames},
    {113, "square1in1out.png", FolderFrames},
    {114, "square1in3out.png", FolderFrames},
    {115, "square3in1out.png", FolderFrames},
    {116, "square3in3out.png", FolderFrames},
    {117, "square1in3out_allsides.png", FolderFrames},
    {118, "square2in1out.png", FolderFrames},
    {119, "maze.png", FolderFrames},
    // FolderAnim
    {41, "clickspritesheet.png", FolderAnim},
    {43, "inputswitchanim.png", FolderAnim},
    {44, "outputswitchanim.png", FolderAnim},
    {45, "bombexplosionsheet.png", FolderAnim},
    {46, "targetfinishanim.png", FolderAnim},
    {47, "targetlevelstartanim.png", FolderAnim},
    {48, "flipswitchanim.png", FolderAnim},
    {49, "explosionsmokeanim.png", FolderAnim},
    // FolderMisc
    {61, "welcomelogo.png", FolderMisc},
    {56, "menuebutton.png", FolderMisc},
    {67, "rankframe_1.png", FolderMisc},
    {68, "rankframe_2.png", FolderMisc},
    {69, "rankframe_3.png", FolderMisc},
    {70, "rankframe_4.png", FolderMisc},
    {71, "rankframe_5.png", FolderMisc},
    {77, "ach_time.png", FolderMisc},
    {78, "ach_time_won.png", FolderMisc},
    {79, "ach_click.png", FolderMisc},
    {80, "ach_click_won.png", FolderMisc},
    {81, "ach_trys.png", FolderMisc},
    {82, "ach_trys_won.png", FolderMisc},
    {83, "rankDetailBox.png", FolderMisc},
    {72, "trophyNone.png", FolderMisc},
    {73, "trophyBronze.png", FolderMisc},
    {74, "trophySilver.png", FolderMisc},
    {75, "trophyGold.png", FolderMisc},
    {76, "trophyDiamond.png", FolderMisc},
    {88, "button1.png", FolderMisc},
    {89, "button1Pressed.png", FolderMisc},
    {62, "bg2.png", FolderMisc},
    {63, "bgt.png", FolderMisc},
    {84, "switchhoverdetail.png", FolderMisc},
    {85, "onoffhoverdetail.png", FolderMisc},
    {86, "togglehoverdetail.png", FolderMisc},
    {57, "replayContinueNotification.png", FolderMisc},
    {59, "menueBG.png", FolderMisc},
    {60, "subMenueBG.png", FolderMisc},
    {64, "cursor_normal.png", FolderMisc},
    {65, "cursor_delete.png", FolderMisc},
    {66, "logosmall.png", FolderMisc},
};

// Every icon comes from the Icons folder; ids 91, 92 and 93 also appear in the frame set, there
// with a different folder or file.
const Expected kIconSet[] = {
    // FolderIcons
    {91, "cablestraightoff.png", FolderIcons},
    {92, "cablecurvedoff.png", FolderIcons},
    {2, "and.png", FolderIcons},
    {15, "bomb.png", FolderIcons},
    {16, "timebomb.png", FolderIcons},
    {8, "distributor.png", FolderIcons},
    {27, "equal.png", FolderIcons},
    {32, "flipflop.png", FolderIcons},
    {26, "ifelse.png", FolderIcons},
    {23, "lock.png", FolderIcons},
    {24, "memory.png", FolderIcons},
    {5, "nor.png", FolderIcons},
    {14, "not.png", FolderIcons},
    {93, "off.png", FolderIcons},
    {25, "on.png", FolderIcons},
    {3, "or.png", FolderIcons},
    {9, "power.png", FolderIcons},
    {22, "receiverdynamic.png", FolderIcons},
    {20, "receiverfixed.png", FolderIcons},
    {31, "split.png", FolderIcons},
    {17, "target.png", FolderIcons},
    {21, "tranmitterdymanic.png", FolderIcons},
    {18, "transmitterfixed.png", FolderIcons},
    {19, "disruptor.png", FolderIcons},
    {4, "xor.png", FolderIcons},
    {33, "timer.png", FolderIcons},
    {34, "breakicon.png", FolderIcons},
    {35, "breakiconbroken.png", FolderIcons},
    {6, "outputswitch.png", FolderIcons},
    {7, "inputswitch.png", FolderIcons},
    {55, "texticon.png", FolderIcons},
    {58, "liveicon.png", FolderIcons},
    {40, "flipswitch.png", FolderIcons},
    {36, "toggleon.png", FolderIcons},
    {37, "toggleoff.png", FolderIcons},
    {38, "sublevelgate.png", FolderIcons},
    {39, "subleveldatagate.png", FolderIcons},
    {10, "ionode.png", FolderIcons},
    {11, "ionode_red.png", FolderIcons},
    {12, "ionode_green.png", FolderIcons},
    {13, "ionode_blue.png", FolderIcons},
    {50, "locknodeon.png", FolderIcons},
    {51, "locknodeoff.png", FolderIcons},
    {52, "locknodeblink.png", FolderIcons},
    {53, "locksolveindicator.png", FolderIcons},
    {54, "locksolveindicator_nofocus.png", FolderIcons},
    {87, "flowarrow.png", FolderIcons},
};

// N is deduced from the array, so an entry added here alone makes the size assert fail until the
// table matches.
template <std::size_t N>
void expectSet(const std::vector<TextureSpec>& specs, const Expected (&expected)[N]) {
    // ASSERT returns on a size mismatch, so the loop never indexes past the shorter side.
    ASSERT_EQ(specs.size(), N);
    for (std::size_t i = 0; i < N; ++i) {
        // Each failure in the loop is tagged with its index and expected id, for example "entry 12
        // id 120" for the frame that sits between ids 102 and 103.
        SCOPED_TRACE("entry " + std::to_string(i) + " id " + std::to_string(expected[i].id));
        EXPECT_EQ(specs[i].id, expected[i].id);
        // STREQ compares the strings by content, not by pointer.
        EXPECT_STREQ(specs[i].file, expected[i].file);
        EXPECT_EQ(specs[i].folderKind, expected[i].folderKind);
    }
}

TEST(TextureSpecs, FrameSetHasEveryTextureInLoadOrder) {
    expectSet(frameTextureSpecs(), kFrameSet);
}

TEST(TextureSpecs, IconSetHasEveryTextureInLoadOrder) {
    expectSet(iconTextureSpecs(), kIconSet);
}

TEST(TextureSpecs, IdsAreUniqueWithinEachSet) {
    // Each table gets its own id set, because the same id may appear in both tables.
    for (const auto* specs : {&frameTextureSpecs(), &iconTextureSpecs()}) {
        std::set<std::uint32_t> ids;
        // insert(...).second is false when the id is already in the set, which flags the duplicate
        // by its id.
        for (const TextureSpec& spec : *specs) EXPECT_TRUE(ids.insert(spec.id).second) << "id " << spec.id;
    }
}

TEST(TextureSpecs, OnlyTheStraightCableFrameIsRepeated) {
    // Only frame 91 is repeated; icon 91 shares the id but is never repeated.
    for (const TextureSpec& spec : frameTextureSpecs())
        EXPECT_EQ(spec.repeated, spec.id == 91) << "id " << spec.id;
    for (const TextureSpec& spec : iconTextureSpecs()) EXPECT_FALSE(spec.repeated) << "icon id " << spec.id;
}

// A linear scan that returns the first spec with the id, or null when none matches.
const TextureSpec* lookup(const std::vector<TextureSpec>& specs, std::uint32_t id) {
    for (const TextureSpec& spec : specs)
        if (spec.id == id) return &spec;
    return nullptr;
}

TEST(TextureSpecs, SameIdMeansDifferentFilesPerSet) {
    const TextureSpec* frame = lookup(frameTextureSpecs(), 93);
    const TextureSpec* icon = lookup(iconTextureSpecs(), 93);
    ASSERT_TRUE(frame && icon);
    EXPECT_STREQ(frame->file, "circle.png");
    EXPECT_STREQ(icon->file, "off.png");
    // texturePath joins the root, Assets/styles/bright/, the folder name and the file, so "root",
    // Frames and circle.png give root/Assets/styles/bright/Frames/circle.png.
    EXPECT_EQ(texturePath("root", frame->folderKind, frame->file),
              std::filesystem::path("root/Assets/styles/bright/Frames/circle.png"));
    EXPECT_EQ(texturePath("root", icon->folderKind, icon->file),
              std::filesystem::path("root/Assets/styles/bright/Icons/off.png"));

    // Id 105 is in neither table.
    EXPECT_EQ(lookup(frameTextureSpecs(), 105), nullptr);
    EXPECT_EQ(lookup(iconTextureSpecs(), 105), nullptr);
}

TEST(TextureSpecs, FolderNames) {
    EXPECT_STREQ(textureFolderName(FolderFrames), "Frames/");
    EXPECT_STREQ(textureFolderName(FolderIcons), "Icons/");
    EXPECT_STREQ(textureFolderName(FolderAnim), "Anim/");
    EXPECT_STREQ(textureFolderName(FolderMisc), "Misc/");
    // Kind 4, past the four folder constants, gives an empty name.
    EXPECT_STREQ(textureFolderName(4), "");
    // An empty root leaves a relative path that starts at Assets.
    EXPECT_EQ(texturePath("", FolderMisc, "bg2.png"),
              std::filesystem::path("Assets/styles/bright/Misc/bg2.png"));
}

} // namespace
} // namespace wirl
