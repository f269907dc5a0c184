/*
 * Plays a sprite-sheet animation for a segment that is built with saveable off. setAnimation
 * creates the Animation, ties it to this owner and shows its first cell. start then plays it
 * forwards or backwards, update advances it by elapsed time, and the owner's draw places the
 * sprite at the segment's position and angle. When the last cell is reached, the owner can hide
 * itself.
 */
#include "AnimationSegment.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace wirl {

void Animation::showFrame() {
    // Cell (column, row) is cut from the sheet at column times frameWidth and row times
    // frameHeight. For example, frameWidth 64 and column 3 give a left edge of 192. The origin is
    // set to the centre so the sprite turns about its middle.
    sprite.setTextureRect(sf::IntRect(static_cast<int>(static_cast<float>(column) * frameWidth),
                                      static_cast<int>(static_cast<float>(row) * frameHeight),
                                      static_cast<int>(frameWidth), static_cast<int>(frameHeight)));
    sprite.setOrigin(frameWidth / 2.f, frameHeight / 2.f);
}

void Animation::start(bool backwards) {
    finished = false;
    playing = true;
    reverse = backwards;
    if (reverse)
        column = columns - 1, row = rows - 1;
    else
        column = 0, row = 0;
    frameClock = 0.f;
    showFrame();
}

// Cells run left to right, then on to the next row. Past the last cell, the animation stays on
// that cell and is marked finished. For example, with 4 columns and 2 rows, stepping on from
// column 3 of row 1 gives row 2, which is out of range, so it settles back on column 3, row 1.
void Animation::step() {
    if (!reverse) {
        column += 1;
        if (column >= columns) {
            column = 0;
            row += 1;
        }
        if (row >= rows) {
            column = columns - 1;
            row = rows - 1;
            finished = true;
        }
    } else {
        column -= 1;
        if (column < 0) {
            column = columns - 1;
            row -= 1;
        }
        if (row < 0) {
            column = 0;
            row = 0;
            finished = true;
        }
    }
    // Both clocks are reset on finishing, so any later timing counts from this moment.
    if (finished) {
        elapsed = 0.f;
        idleTime = 0.f;
        if (owner && owner->hideWhenFinished) owner->setVisible(false);
    }
    showFrame();
}

void Animation::update(float dt) {
    if (finished && playing) return;
    if (!finished && playing) {
        elapsed += dt;
        frameClock += dt;
        // A long dt can advance several cells in one call. The loop stops as soon as the last cell
        // is reached.
        while (frameClock > frameTime && !finished) {
            frameClock -= frameTime;
            step();
        }
        return;
    }
    idleTime += dt;
    if (repeat && idleTime >= repeatDelay) finished = false;
}

void Animation::draw(sf::RenderTarget& target) {
    if (texture) target.draw(sprite);
}

AnimationSegment::AnimationSegment() {
    saveable = false;
}

void AnimationSegment::setAnimation(const sf::Texture* texture, float scale, float frameWidth,
                                    float frameHeight, std::int32_t columns, std::int32_t rows,
                                    float frameTime, bool repeat, float repeatDelay, bool hide) {
    animation = std::make_unique<Animation>();
    animation->owner = this;
    animation->texture = texture;
    if (texture) animation->sprite.setTexture(*texture);
    animation->scale = scale;
    animation->sprite.setScale(scale, scale);
    animation->frameWidth = frameWidth;
    animation->frameHeight = frameHeight;
    animation->columns = columns;
    animation->rows = rows;
    animation->frameTime = frameTime;
    animation->repeat = repeat;
    animation->repeatDelay = repeatDelay;
    animation->showFrame();
    hideWhenFinished = hide;
    hasAnimation = true;
}

void AnimationSegment::update(float dt) {
    Segment::update(dt);
    if (hasAnimation && animation) animation->update(dt);
}

void AnimationSegment::draw(sf::RenderTarget& target) {
    // Nothing is drawn before setAnimation has run, or while the owner is hidden.
    if (!hasAnimation || !visible || !animation) return;
    animation->sprite.setPosition(drawPosition());
    animation->sprite.setRotation(getAngle());
    animation->draw(target);
}

} // namespace wirl
