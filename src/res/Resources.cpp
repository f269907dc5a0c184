/*
 * Loads the game's fonts, textures and shaders from fixed folders under the assets root and
 * answers lookups by file name or id. Fonts and shaders are kept in maps keyed by file name, so a
 * file that failed to load is simply absent and its lookup returns null. Texture lookups go to the
 * free findTexture over the chosen set. Each load call clears what it replaces first.
 */
#include "res/Resources.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <utility>

namespace wirl {

Resources::Resources(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

Resources::~Resources() = default;

const std::vector<std::string>& Resources::fontFileNames() {
    // The main font first, then the one of the level texts.
    static const std::vector<std::string> names = {"anke.otf", "penna.otf"};
    return names;
}

const std::vector<std::string>& Resources::shaderFileNames() {
    static const std::vector<std::string> names = {"bloom.frag",      "circle.frag",    "line.frag",
                                                   "linear_horiz.fs", "linear_vert.fs", "invert.frag",
                                                   "whiteShader.frag"};
    return names;
}

std::filesystem::path Resources::fontFolder() const {
    return root_ / "Assets" / "fonts";
}

std::filesystem::path Resources::shaderFolder() const {
    return root_ / "Assets" / "shader";
}

void Resources::loadFonts() {
    // Cleared first, so calling loadFonts again gives a fresh set rather than mixing old and new
    // fonts.
    fonts_.clear();
    for (const std::string& name : fontFileNames()) {
        // A missing font is skipped quietly; a broken one still gets the library's message.
        const std::filesystem::path file = fontFolder() / name;
        std::error_code ec;
        // An error from exists() is treated like a missing file.
        if (!std::filesystem::exists(file, ec)) continue;
        auto font = std::make_unique<sf::Font>();
        if (font->loadFromFile(file.string())) fonts_[name] = std::move(font);
    }
}

void Resources::loadGraphics() {
    // Both sets are emptied before loading, so a second call keeps no stale records.
    frameSet.clear();
    iconSet.clear();
    loadGeneralTextures(frameSet, root_);
    loadIconTextures(iconSet, root_);
    loadShaders();
}

void Resources::loadShaders() {
    shaders_.clear();
    // Without shader support the map stays empty and every findShader answers null.
    if (!sf::Shader::isAvailable()) return;
    for (const std::string& name : shaderFileNames()) {
        auto shader = std::make_unique<sf::Shader>();
        // Each file is loaded as a fragment shader, the .fs ones included.
        if (shader->loadFromFile((shaderFolder() / name).string(), sf::Shader::Fragment))
            shaders_[name] = std::move(shader);
    }
}

const sf::Texture* Resources::findTexture(TextureSet set, std::uint32_t id) const {
    // Any set other than Frames selects the icon set.
    return wirl::findTexture(set == TextureSet::Frames ? frameSet : iconSet, id);
}

sf::Shader* Resources::findShader(const std::string& fileName) {
    auto it = shaders_.find(fileName);
    return it == shaders_.end() ? nullptr : it->second.get();
}

const sf::Font* Resources::findFont(const std::string& fileName) const {
    auto it = fonts_.find(fileName);
    return it == fonts_.end() ? nullptr : it->second.get();
}

} // namespace wirl
