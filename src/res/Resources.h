#pragma once
#include "base/Ids.h"
#include "res/TextureRecord.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class Font;
class Shader;
class Texture;
} // namespace sf

namespace wirl {

// Everything the game loads once and keeps for the whole run: the two
// texture sets, the fonts and the shaders. Files come from the assets root
// (the folder holding "Assets/"); a file that is missing or does not load
// is skipped and every lookup of it answers null.
class Resources {
public:
    explicit Resources(std::filesystem::path assetsRoot);
    ~Resources();

    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Loads the fonts. Needs no display.
    void loadFonts();
    // Loads the frame set, then the icon set, then the shaders (when the
    // system has them). Needs a display.
    void loadGraphics();

    const sf::Texture* findTexture(TextureSet set, std::uint32_t id) const;
    sf::Shader* findShader(const std::string& fileName);
    const sf::Font* findFont(const std::string& fileName) const;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path fontFolder() const;
    std::filesystem::path shaderFolder() const;

    // The files the game asks for, in load order.
    static const std::vector<std::string>& fontFileNames();
    static const std::vector<std::string>& shaderFileNames();

    TextureRecordSet frameSet;
    TextureRecordSet iconSet;

private:
    void loadShaders();

    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<sf::Font>> fonts_;
    std::map<std::string, std::unique_ptr<sf::Shader>> shaders_;
};

} // namespace wirl
