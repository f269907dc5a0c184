#pragma once
#include <SFML/Graphics/Image.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class Texture;
}

namespace wirl {

// Folder kinds of a texture record, below the style folder.
enum TextureFolder : int { FolderFrames = 0, FolderIcons = 1, FolderAnim = 2, FolderMisc = 3 };

// "Frames/", "Icons/", "Anim/" or "Misc/"; empty for an unknown kind.
const char* textureFolderName(int folderKind);

// The style folder all textures are loaded from, relative to the assets root.
inline constexpr const char* kStyleFolder = "Assets/styles/bright/";

// root / "Assets/styles/bright/" / folder of the kind / fileName.
std::filesystem::path texturePath(const std::filesystem::path& root, int folderKind,
                                  const std::string& fileName);

// One entry of a texture set as plain data. Reading these needs no display,
// so tests and the asset generator can walk the sets headless.
struct TextureSpec {
    std::uint32_t id;
    const char* file;
    int folderKind;
    bool repeated;
};

// The frame set in load order: segment frames, animation sheets, interface textures.
const std::vector<TextureSpec>& frameTextureSpecs();
// The icon set in load order.
const std::vector<TextureSpec>& iconTextureSpecs();

// One image file loaded into a texture. Constructing a record creates an
// sf::Texture, which needs a display: never build one in headless code.
struct TextureRecord {
    // Loads root / style folder / folder of `folderKind` / fileName; smoothing
    // on, repetition off.
    TextureRecord(std::uint32_t textureId, const std::string& fileName, int folderKind,
                  const std::filesystem::path& root = {});
    // A frame texture: loads from the "Frames/" folder; smoothing on,
    // repetition as asked.
    TextureRecord(std::uint32_t textureId, const std::string& fileName, bool repeated,
                  const std::filesystem::path& root = {});
    ~TextureRecord();

    TextureRecord(const TextureRecord&) = delete;
    TextureRecord& operator=(const TextureRecord&) = delete;

    std::string styleFolder = kStyleFolder;
    std::string altStyleFolder = "Assets/styles/dark/"; // no load uses it
    std::string framesFolder = "Frames/";
    std::string iconsFolder = "Icons/";
    std::string animFolder = "Anim/";
    std::string miscFolder = "Misc/";
    std::uint32_t textureId = 0;
    std::string path;
    bool loaded = false;
    std::unique_ptr<sf::Texture> texture;
    sf::Image image;

private:
    void load(const std::filesystem::path& file, bool repeated);
};

using TextureRecordSet = std::vector<std::unique_ptr<TextureRecord>>;

// The first record in load order with this id whose file loaded; null when none.
const sf::Texture* findTexture(const TextureRecordSet& set, std::uint32_t id);

// Every file of both texture sets, in load order.
std::vector<std::filesystem::path> allTextureFiles(const std::filesystem::path& root);

// Create the records of the frame set and of the icon set and append them to
// `set`. Need a display.
void loadGeneralTextures(TextureRecordSet& set, const std::filesystem::path& root);
void loadIconTextures(TextureRecordSet& set, const std::filesystem::path& root);

} // namespace wirl
