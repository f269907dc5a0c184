/*
 * Turns the fixed lists of texture specs into loaded textures. frameTextureSpecs and
 * iconTextureSpecs hold id, file, folder kind and repetition as plain data, and texturePath joins
 * root, style folder, kind folder and file. loadSet builds one TextureRecord per spec and appends
 * it to the caller's set, and findTexture later picks a texture from that set by id.
 * allTextureFiles walks the same two lists without creating any texture and gives every file's
 * path in frame-then-icon order. A record whose file fails to load stays in the set but is marked
 * not loaded, so lookups pass over it.
 */
#include "res/TextureRecord.h"

#include "res/ImagePreload.h"

#include <SFML/Graphics/Texture.hpp>

namespace wirl {

// Maps the TextureFolder values 0 to 3 to their folders; any other value, such as -1 or 4, gives
// an empty name.
const char* textureFolderName(int folderKind) {
    switch (folderKind) {
    case FolderFrames:
        return "Frames/";
    case FolderIcons:
        return "Icons/";
    case FolderAnim:
        return "Anim/";
    case FolderMisc:
        return "Misc/";
    default:
        return "";
    }
}

// An unknown kind adds an empty folder name, so the file is looked for directly in the style
// folder. An empty root leaves a relative path, which resolves against the working directory.
std::filesystem::path texturePath(const std::filesystem::path& root, int folderKind,
                                  const std::string& fileName) {
    return root / kStyleFolder / textureFolderName(folderKind) / fileName;
}

const std::vector<TextureSpec>& frameTextureSpecs() {
    // The list is built once, on the first call, as a function-local static and then returned by
    // reference. Rows are not sorted by id: their order is the load order that findTexture
    // searches. Ids 91, 92 and 93 occur in the icon list too, with different files.
    static const std::vector<TextureSpec> specs = {
        // Segment frames; the straight cable is the only one drawn repeated.
        {91, "cablestraightoff.png", FolderFrames, true},
        {92, "cablecurvedoff.png", FolderFrames, false},
        {93, "circle.png", FolderFrames, false},
        {94, "circle0in1out.png", FolderFrames, false},
        {95, "circle1in0out.png", FolderFrames, false},
        {96, "circle1in1out.png", FolderFrames, false},
        {97, "circle1in1outinteract.png", FolderFrames, false},
        {98, "rect.png", FolderFrames, false},
        {99, "rect1in1out.png", FolderFrames, false},
        {100, "rect1in3out.png", FolderFrames, false},
        {101, "rect1in2out.png", FolderFrames, false},
        {102, "rect1in2outinteract.png", FolderFrames, false},
        {120, "rect1in2out_ifelse.png", FolderFrames, false},
        {103, "rect2in1out.png", FolderFrames, false},
        {104, "rect2in1outinteract.png", FolderFrames, false},
        {106, "rect3in1out.png", FolderFrames, false},
        {107, "rect3in1out_fat.png", FolderFrames, false},
        {108, "rect3in3out.png", FolderFrames, false},
        {109, "rect3in0out.png", FolderFrames, false},
        {110, "square.png", FolderFrames, false},
        {111, "square0in1out.png", FolderFrames, false},
        {112, "square1in0out.png", FolderFrames, false},
        {113, "square1in1out.png", FolderFrames, false},
        {114, "square1in3out.png", FolderFrames, false},
        {115, "square3in1out.png", FolderFrames, false},
        {116, "square3in3out.png", FolderFrames, false},
        {117, "square1in3out_allsides.png", FolderFrames, false},
        {118, "square2in1out.png", FolderFrames, false},
        {119, "maze.png", FolderFrames, false},
        // Animation sheets.
        {41, "clickspritesheet.png", FolderAnim, false},
        {43, "inputswitchanim.png", FolderAnim, false},
        {44, "outputswitchanim.png", FolderAnim, false},
        {45, "bombexplosionsheet.png", FolderAnim, false},
        {46, "targetfinishanim.png", FolderAnim, false},
        {47, "targetlevelstartanim.png", FolderAnim, false},
        {48, "flipswitchanim.png", FolderAnim, false},
        {49, "explosionsmokeanim.png", FolderAnim, false},
        // Interface textures.
        {61, "welcomelogo.png", FolderMisc, false},
        {56, "menuebutton.png", FolderMisc, false},
        {67, "rankframe_1.png", FolderMisc, false},
        {68, "rankframe_2.png", FolderMisc, false},
        {69, "rankframe_3.png", FolderMisc, false},
        {70, "rankframe_4.png", FolderMisc, false},
        {71, "rankframe_5.png", FolderMisc, false},
        {77, "ach_time.png", FolderMisc, false},
        {78, "ach_time_won.png", FolderMisc, false},
        {79, "ach_click.png", FolderMisc, false},
        {80, "ach_click_won.png", FolderMisc, false},
        {81, "ach_trys.png", FolderMisc, false},
        {82, "ach_trys_won.png", FolderMisc, false},
        {83, "rankDetailBox.png", FolderMisc, false},
        {72, "trophyNone.png", FolderMisc, false},
        {73, "trophyBronze.png", FolderMisc, false},
        {74, "trophySilver.png", FolderMisc, false},
        {75, "trophyGold.png", FolderMisc, false},
        {76, "trophyDiamond.png", FolderMisc, false},
        {88, "button1.png", FolderMisc, false},
        {89, "button1Pressed.png", FolderMisc, false},
        {62, "bg2.png", FolderMisc, false},
        {63, "bgt.png", FolderMisc, false},
        {84, "switchhoverdetail.png", FolderMisc, false},
        {85, "onoffhoverdetail.png", FolderMisc, false},
        {86, "togglehoverdetail.png", FolderMisc, false},
        {57, "replayContinueNotification.png", FolderMisc, false},
        {59, "menueBG.png", FolderMisc, false},
        {60, "subMenueBG.png", FolderMisc, false},
        {64, "cursor_normal.png", FolderMisc, false},
        {65, "cursor_delete.png", FolderMisc, false},
        {66, "logosmall.png", FolderMisc, false},
    };
    return specs;
}

const std::vector<TextureSpec>& iconTextureSpecs() {
    // Ids 91 and 92 have the same file names as in the frame list but come from Icons/. Id 93 is
    // off.png here but circle.png in the frame list. When both lists go into one set, findTexture
    // returns whichever record of the pair was appended first.
    static const std::vector<TextureSpec> specs = {
        {91, "cablestraightoff.png", FolderIcons, false},
        {92, "cablecurvedoff.png", FolderIcons, false},
        {2, "and.png", FolderIcons, false},
        {15, "bomb.png", FolderIcons, false},
        {16, "timebomb.png", FolderIcons, false},
        {8, "distributor.png", FolderIcons, false},
        {27, "equal.png", FolderIcons, false},
        {32, "flipflop.png", FolderIcons, false},
        {26, "ifelse.png", FolderIcons, false},
        {23, "lock.png", FolderIcons, false},
        {24, "memory.png", FolderIcons, false},
        {5, "nor.png", FolderIcons, false},
        {14, "not.png", FolderIcons, false},
        {93, "off.png", FolderIcons, false},
        {25, "on.png", FolderIcons, false},
        {3, "or.png", FolderIcons, false},
        {9, "power.png", FolderIcons, false},
        {22, "receiverdynamic.png", FolderIcons, false},
        {20, "receiverfixed.png", FolderIcons, false},
        {31, "split.png", FolderIcons, false},
        {17, "target.png", FolderIcons, false},
        {21, "tranmitterdymanic.png", FolderIcons, false},
        {18, "transmitterfixed.png", FolderIcons, false},
        {19, "disruptor.png", FolderIcons, false},
        {4, "xor.png", FolderIcons, false},
        {33, "timer.png", FolderIcons, false},
        {34, "breakicon.png", FolderIcons, false},
        {35, "breakiconbroken.png", FolderIcons, false},
        {6, "outputswitch.png", FolderIcons, false},
        {7, "inputswitch.png", FolderIcons, false},
        {55, "texticon.png", FolderIcons, false},
        {58, "liveicon.png", FolderIcons, false},
        {40, "flipswitch.png", FolderIcons, false},
        {36, "toggleon.png", FolderIcons, false},
        {37, "toggleoff.png", FolderIcons, false},
        {38, "sublevelgate.png", FolderIcons, false},
        {39, "subleveldatagate.png", FolderIcons, false},
        {10, "ionode.png", FolderIcons, false},
        {11, "ionode_red.png", FolderIcons, false},
        {12, "ionode_green.png", FolderIcons, false},
        {13, "ionode_blue.png", FolderIcons, false},
        {50, "locknodeon.png", FolderIcons, false},
        {51, "locknodeoff.png", FolderIcons, false},
        {52, "locknodeblink.png", FolderIcons, false},
        {53, "locksolveindicator.png", FolderIcons, false},
        {54, "locksolveindicator_nofocus.png", FolderIcons, false},
        {87, "flowarrow.png", FolderIcons, false},
    };
    return specs;
}

TextureRecord::TextureRecord(std::uint32_t textureId, const std::string& fileName, int folderKind,
                             const std::filesystem::path& root)
    : textureId(textureId) {
    // The folder-kind constructor always leaves repetition off; only the bool overload can switch
    // it on.
    load(texturePath(root, folderKind, fileName), false);
}

TextureRecord::TextureRecord(std::uint32_t textureId, const std::string& fileName, bool repeated,
                             const std::filesystem::path& root)
    : textureId(textureId) {
    // Overload choice depends on the argument's type: a bool picks this frame constructor and an
    // int picks the one above. A folder kind passed as a bool therefore loads from Frames/.
    load(texturePath(root, FolderFrames, fileName), repeated);
}

TextureRecord::~TextureRecord() = default;

void TextureRecord::load(const std::filesystem::path& file, bool repeated) {
    // The texture is allocated before loading is tried, so even a failed record owns an empty
    // texture; only `loaded` tells callers whether it can be used.
    texture = std::make_unique<sf::Texture>();
    // Start-up decodes the files ahead on other threads; anything it did
    // not decode is read here.
    const std::unique_ptr<sf::Image> image = ImagePreload::take(file);
    // An image handed back by ImagePreload is uploaded; otherwise the file itself is read. On
    // failure the method returns with loaded still false and with smoothing and repetition left
    // unset.
    if (image ? !texture->loadFromImage(*image) : !texture->loadFromFile(file.string())) return;
    loaded = true;
    texture->setSmooth(true);
    texture->setRepeated(repeated);
}

const sf::Texture* findTexture(const TextureRecordSet& set, std::uint32_t id) {
    // A linear search in append order, so with duplicate ids the earlier record wins. Null records
    // and records whose file failed are passed over, which lets a later record with the same id
    // answer instead.
    for (const auto& record : set)
        if (record && record->textureId == id && record->loaded) return record->texture.get();
    return nullptr;
}

namespace {

void loadSet(TextureRecordSet& set, const std::vector<TextureSpec>& specs,
             const std::filesystem::path& root) {
    // Reserving for the whole list up front means the appends cost at most one reallocation of the
    // set.
    set.reserve(set.size() + specs.size());
    for (const TextureSpec& spec : specs) {
        // Frame-folder specs go through the bool constructor so their repeated flag is honoured;
        // in these lists only id 91 sets it. Animation, misc and icon specs use the folder-kind
        // constructor, which ignores the flag.
        if (spec.folderKind == FolderFrames)
            set.push_back(std::make_unique<TextureRecord>(spec.id, spec.file, spec.repeated, root));
        else
            set.push_back(std::make_unique<TextureRecord>(spec.id, spec.file, spec.folderKind, root));
    }
}

} // namespace

std::vector<std::filesystem::path> allTextureFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    // Frames come first, then icons, each in its own order. Because the folders differ, ids 91 and
    // 92 give two distinct paths, one under Frames/ and one under Icons/.
    for (const auto* specs : {&frameTextureSpecs(), &iconTextureSpecs()})
        for (const TextureSpec& spec : *specs) files.push_back(texturePath(root, spec.folderKind, spec.file));
    return files;
}

void loadGeneralTextures(TextureRecordSet& set, const std::filesystem::path& root) {
    // This loads the whole frame list, which includes the animation sheets from Anim/ and the
    // interface textures from Misc/.
    loadSet(set, frameTextureSpecs(), root);
}

void loadIconTextures(TextureRecordSet& set, const std::filesystem::path& root) {
    loadSet(set, iconTextureSpecs(), root);
}

} // namespace wirl
