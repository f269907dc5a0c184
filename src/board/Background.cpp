/*
 * Paints the board's backdrop. draw fills the visible part of the world with a repeating tile, or
 * with plainColour when no tile was found. drawOverlay stretches a second picture over the whole
 * window in screen pixels. loadTextures needs a host for either sprite to get a texture, and both
 * draws fade with alpha, clamped to 255.
 */
#include "Background.h"

#include "BoardHost.h"
#include "Level.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace wirl {

Background::Background() {
    saveable = false;
    visible = true;
    layer = 20000;
}

void Background::loadTextures() {
    updateDescription();
    BoardHost* h = host();
    // Without a host both sprites keep no texture, so draw falls back to plainColour and
    // drawOverlay draws nothing.
    if (!h) return;
    if (const sf::Texture* t = h->findTexture(TextureSet::Frames, 62)) {
        auto* tex = const_cast<sf::Texture*>(t);
        // Repeating lets draw use a texture rect larger than the tile, which then wraps it.
        tex->setRepeated(true);
        tex->setSmooth(true);
        tileSprite.setTexture(*t, true);
    }
    if (const sf::Texture* t = h->findTexture(TextureSet::Frames, 63)) {
        const_cast<sf::Texture*>(t)->setSmooth(true);
        overlaySprite.setTexture(*t, true);
    }
}

void Background::draw(sf::RenderTarget& target) {
    if (!visible || alpha <= 0.f) return;
    const sf::View& v = target.getView();
    const sf::Vector2f topLeft = target.mapPixelToCoords({0, 0});
    const sf::Vector2u size = target.getSize();
    const sf::Vector2f bottomRight =
        target.mapPixelToCoords({static_cast<int>(size.x), static_cast<int>(size.y)});
    (void)v;
    const sf::Uint8 a = static_cast<sf::Uint8>(alpha > 255.f ? 255.f : alpha);
    if (tileSprite.getTexture()) {
        // The rect is the visible world area in texture pixels, so the pattern stays fixed to the
        // world as the view pans. A view whose top-left maps to (-40, 10) on an 800x600 target at
        // zoom 1 gives (-40, 10, 801, 601); the +1 covers fractional corners cut by the casts.
        tileSprite.setTextureRect(sf::IntRect(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                                              static_cast<int>(bottomRight.x - topLeft.x) + 1,
                                              static_cast<int>(bottomRight.y - topLeft.y) + 1));
        tileSprite.setColor(sf::Color(255, 255, 255, a));
        tileSprite.setPosition(topLeft);
        sf::Shader* shader = bodyUsesShader ? getBodyShader() : nullptr;
        if (shader) {
            shader->setUniform("textu1", sf::Shader::CurrentTexture);
            target.draw(tileSprite, sf::RenderStates(shader));
        } else {
            target.draw(tileSprite);
        }
    } else {
        sf::RectangleShape plain(bottomRight - topLeft);
        plain.setPosition(topLeft);
        sf::Color c = plainColour;
        c.a = a;
        plain.setFillColor(c);
        target.draw(plain);
    }
}

void Background::drawOverlay(sf::RenderTarget& target) {
    if (!visible || !overlaySprite.getTexture() || alpha <= 0.f) return;
    const sf::View previous = target.getView();
    const sf::Vector2u ts = overlaySprite.getTexture()->getSize();
    const sf::Vector2u size = target.getSize();
    // Over the whole target, whatever size the window has now.
    target.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
    // A 512x512 texture on a 1024x768 window gets scale (2, 1.5).
    overlaySprite.setScale(static_cast<float>(size.x) / static_cast<float>(ts.x),
                           static_cast<float>(size.y) / static_cast<float>(ts.y));
    overlaySprite.setPosition(0, 0);
    overlaySprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha > 255.f ? 255.f : alpha)));
    target.draw(overlaySprite);
    // Restored so later drawing keeps the board's camera.
    target.setView(previous);
}

} // namespace wirl
