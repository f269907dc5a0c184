#include "FuseSegment.h"

#include "base/TextFile.h"
#include "board/BoardHost.h"
#include "board/ColourMarks.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <cmath>

namespace wirl {

namespace {
// The codes a level file names the two bombs by: the plain one, and the one
// that goes off when its time runs out.
constexpr std::uint32_t kExplosiveCode = 11;
constexpr std::uint32_t kTimedBombCode = 19;
} // namespace

namespace {
const AnimationChild::Sheet kBlastSheet{45, 1.f, 200.f, 200.f, 10, 3, 0.04f, true};
const AnimationChild::Sheet kSmokeSheet{49, 2.f, 600.f, 338.f, 10, 1, 0.04f, true};

// Where the blast sheet reaches a frame: row index 2 from the given column on.
bool atOrPast(const Animation& a, std::int32_t column) {
    return a.row > 2 || (a.row == 2 && a.column >= column);
}
} // namespace

FuseSegment::FuseSegment() : blastAnimation(kBlastSheet), smokeAnimation(kSmokeSheet) {}

void FuseSegment::createNodes() {
    // The bomb's only node has index 1.
    addNode(1, -static_cast<float>(width) / 2.f + nodeSize / 2.f, 0.f, kInput);
}

void FuseSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    if (explosionTrigger != 0) return;
    int unaccepted = 0;
    for (IONode* n : nodes)
        if (n->direction == kInput &&
            std::find(acceptedCurrents.begin(), acceptedCurrents.end(), n->current) == acceptedCurrents.end())
            ++unaccepted;
    triggered = unaccepted > 0;
}

void FuseSegment::update(float dt) {
    Segment::update(dt);
    const bool won = level && level->won;
    if (explosionTrigger == 1) {
        for (IONode* n : nodes)
            if (n->direction == kInput && n->current != 0) defused = true;
        if (defused) {
            triggered = false;
        } else if (!won) {
            // The countdown stops with a won level.
            elapsed += dt;
            triggered = elapsed >= countdownLength;
        }
    }
    // Nothing explodes in build mode or once the level is won, and nothing
    // seen then is kept for later.
    BoardHost* h = host();
    if ((h && h->buildMode()) || won) return;
    if (triggered) exploding = true;
    if (!exploding) return;
    runBlast();
}

void FuseSegment::runBlast() {
    BoardHost* h = host();
    if (!blastStarted) {
        if (blastAnimation.isIdle()) blastAnimation.start();
        if (h) h->playSound(Sound::Spark);
        blastStarted = true;
        showIcon = false;
    }
    const Animation* blast = blastAnimation.animation();
    if (!blast) {
        // Without the blast sheet there is nothing to wait for: the bomb
        // goes off at once.
        if (!smokeStarted) {
            if (h) h->playSound(Sound::Explosion);
            if (smokeAnimation.isIdle()) smokeAnimation.start();
            smokeStarted = true;
        }
        if (!blownUp && !exploded && level) {
            level->explode(this);
            blownUp = true;
        }
        return;
    }
    if (!smokeStarted && !exploded && atOrPast(*blast, 3)) {
        if (h) h->playSound(Sound::Explosion);
        if (smokeAnimation.isIdle()) smokeAnimation.start();
        smokeStarted = true;
    }
    // The board is blown away over the last frames of the blast; a long
    // frame that skips them still blows it once.
    const bool blastFrames = !blast->finished && atOrPast(*blast, 7);
    const bool skipped = blast->finished && !blownUp;
    if ((blastFrames || skipped) && !exploded && level) {
        level->explode(this);
        blownUp = true;
    }
}

void FuseSegment::reloadTextures() {
    loadTextures();
    font = host() ? host()->findFont("anke.otf") : nullptr;
    blastAnimation.setUp(*this);
    smokeAnimation.setUp(*this);
    blastAnimation.place(position);
    smokeAnimation.place(position);
}

void FuseSegment::setLevel(Level* l) {
    Segment::setLevel(l);
    font = host() ? host()->findFont("anke.otf") : nullptr;
}

void FuseSegment::setPosition(float x, float y) {
    Segment::setPosition(x, y);
    blastAnimation.place(position);
    smokeAnimation.place(position);
}

std::string FuseSegment::countdownText(float remaining) {
    // Tenths of a second, with a little slack so that 9.9 in float is not
    // shown as 9.8.
    const double tenths = std::floor(static_cast<double>(remaining) * 10.0 + 1e-3);
    if (!(tenths > 0.0)) return "0.0";
    const auto t = static_cast<long long>(std::min(tenths, 1e15));
    return std::to_string(t / 10) + "." + std::to_string(t % 10);
}

void FuseSegment::drawAccepted(sf::RenderTarget& target) {
    // The colours the explosive lets pass, as discs along its top edge; one
    // that takes no colour at all shows none.
    std::vector<sf::Vertex> shapes;
    std::vector<std::uint32_t> shown;
    for (std::uint32_t c : acceptedCurrents)
        if (c != 0 && std::find(shown.begin(), shown.end(), c) == shown.end()) shown.push_back(c);
    if (shown.empty()) return;
    const bool withMarks = host() && host()->colourMarks();
    constexpr float kPip = 13.f, kGap = 34.f;
    const sf::Vector2f p = drawPosition();
    const float top = -static_cast<float>(height) / 2.f + 26.f;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const sf::Vector2f offset(
            kGap * (static_cast<float>(k) - (static_cast<float>(shown.size()) - 1.f) / 2.f), top);
        const sf::Vector2f centre = p + rotateOffset(offset, getAngle());
        const sf::Color c = currentColour(shown[k], true);
        marks::appendDisc(shapes, centre, kPip + 3.f, sf::Color(235, 235, 235));
        marks::appendDisc(shapes, centre, kPip, c.a == 0 ? sf::Color(200, 200, 200) : c);
        if (withMarks) marks::append(shapes, shown[k], centre, kPip * 1.2f, marks::inkOn(c));
    }
    target.draw(shapes.data(), shapes.size(), sf::Triangles);
}

void FuseSegment::drawOverlay(sf::RenderTarget& target) {
    if (!visible) return;
    if (explosionTrigger == 0 && !exploding) drawAccepted(target);
    if (explosionTrigger != 1 || !font) return;
    // Measuring a text needs a display.
    BoardHost* h = host();
    if (!h || !h->window()) return;
    sf::Text text(countdownText(remaining()), *font, 40);
    text.setFillColor(sf::Color::White);
    text.setOutlineColor(sf::Color::Black);
    text.setOutlineThickness(2.f);
    const sf::FloatRect b = text.getLocalBounds();
    text.setOrigin(b.left + b.width / 2.f, b.top + b.height / 2.f);
    const sf::Vector2f p = drawPosition();
    text.setPosition(p.x, p.y + static_cast<float>(height) / 2.f - b.height);
    target.draw(text);
}

std::string FuseSegment::saveExtra() {
    // The colours the bomb lets pass besides none (the list always starts
    // with 0) are written back, or a saved level would lose them.
    std::string accepted;
    for (std::size_t k = 1; k < acceptedCurrents.size(); ++k)
        accepted += "acceptedcurrent " + std::to_string(acceptedCurrents[k]) + "\n";
    return "116\nexptreshold " + std::to_string(explosionThreshold) + "\n" + accepted + "explosiontrigger " +
           std::to_string(explosionTrigger) + "\ndetonationtime " + formatNumber(detonationTime) + "\n117\n";
}

void FuseSegment::loadExtra(RecordBlock& block) {
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "exptreshold") {
            if (block.readInt(kv, v)) explosionThreshold = v;
        } else if (kv.key == "acceptedcurrent") {
            if (block.readInt(kv, v)) acceptedCurrents.push_back(static_cast<std::uint32_t>(v));
        } else if (kv.key == "explosiontrigger") {
            if (block.readInt(kv, v)) setExplosionTrigger(v);
        } else if (kv.key == "detonationtime") {
            // A whole number of seconds: a fraction is cut off.
            if (block.readInt(kv, v)) {
                detonationTime = static_cast<float>(v);
                countdownLength = detonationTime;
            }
        }
    }
}

void FuseSegment::setExplosionTrigger(std::int32_t trigger) {
    explosionTrigger = trigger;
    if (trigger == 0) {
        typeCode = kExplosiveCode;
        iconId = 15;
    } else if (trigger == 1) {
        typeCode = kTimedBombCode;
        iconId = 16;
    } else {
        return;
    }
    loadTextures();
}

void FuseSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    // The countdown's elapsed time is left out: reaching a board sooner
    // never leaves less time than reaching it later.
    putState(out, triggered);
    putState(out, defused);
    putState(out, exploding);
}

namespace {
Segment* makeFuse(Level& level) {
    auto* f = new FuseSegment();
    // Every bomb starts as code 11, so the level files it as a bomb.
    f->typeCode = kExplosiveCode;
    f->width = 200;
    f->height = 200;
    f->frameId = 112;
    f->iconId = 15;
    return finishFactory(f, level);
}

Segment* makeDefuseBomb(Level& level) {
    auto* f = static_cast<FuseSegment*>(makeFuse(level));
    f->setExplosionTrigger(1);
    return f;
}
} // namespace

WIRL_REGISTER_KIND(.typeCode = kExplosiveCode, .name = "Explosive", .create = makeFuse,
                   .roles = KindRole::Bomb, .descriptionText = 75,
                   .palette = {
                       {.entry = 10, .category = kPaletteBasics, .row = 1, .icon = 15, .name = "Explosive"}});
WIRL_REGISTER_KIND(
        .typeCode = kTimedBombCode, .name = "Defuse Bomb", .create = makeDefuseBomb,
        .roles = KindRole::Bomb | KindRole::TimedBomb, .descriptionText = 83,
        .palette = {{.entry = 11, .category = kPaletteBasics, .row = 0, .icon = 16, .name = "Defuse Bomb"}});

} // namespace wirl
