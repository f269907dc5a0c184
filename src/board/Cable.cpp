/*
 * Implements straight and corner cables and the dots that run along them. When a cable end is
 * joined, onNodeConnected gives directions to a row of open cables, and onInputChanged copies the
 * input end's current to the output ends. draw tints the body by that current and can add colour
 * marks. On each update a cable fed by a non-cable starts a dot every dotInterval seconds. A dot
 * walks the cable through pointAt; when it runs past the end, dotFinished deletes it and starts a
 * dot on the next cable. Each cable owns the dots in its list and deletes them with itself.
 */
#include "Cable.h"

#include "BoardHost.h"
#include "ColourMarks.h"
#include "Level.h"
#include "SegmentFactory.h"
#include "base/TextFile.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <algorithm>
#include <cmath>
#include <vector>

namespace wirl {

namespace {
constexpr float kPi = 3.14159265358979f;
// Body colour of a cable that carries no current.
const sf::Color kUnpowered(23, 23, 23, 255);
const sf::Color kUncoloured(200, 200, 200, 255);
} // namespace

// ---------------------------------------------------------------- dots

sf::CircleShape& CableAnimDot::circle() {
    // One circle of radius 8 with its origin at its centre, built on first use and shared by every
    // dot; each draw only moves it.
    static sf::CircleShape shape = [] {
        sf::CircleShape c(8.f, 20);
        c.setOrigin(8.f, 8.f);
        c.setFillColor(sf::Color(0, 0, 0, 255));
        return c;
    }();
    return shape;
}

CableAnimDot::CableAnimDot(Cable* onCable) : cable(onCable) {
    // Dots are never written to the level file; a dot takes its cable's level when it has a cable.
    saveable = false;
    if (cable) level = cable->level;
}

void CableAnimDot::update(float dt) {
    Segment::update(dt);
    // Distance for this frame: at speed 150 and dt 0.02 the dot moves 3 units.
    const float step = dt * speed;
    float overflow = -1.f;
    // pointAt gives the position at travelled + step, and sets overflow above 0 once that is past
    // the cable's end.
    const sf::Vector2f p = cable->pointAt(step, travelled, overflow);
    travelled += step;
    setPosition(p.x, p.y);
    // This must stay the last statement, because nothing of the dot may be touched once
    // dotFinished has run.
    if (overflow > 0.f) cable->dotFinished(this); // destroys this dot
}

void CableAnimDot::draw(sf::RenderTarget& target) {
    if (!visible) return;
    sf::CircleShape& c = circle();
    c.setPosition(drawPosition());
    target.draw(c);
}

// ---------------------------------------------------------------- cable

Cable::Cable() {
    // A straight cable starts 100 long and 18 thick; the base sizes are kept so that a corner
    // turned straight again can take its height back.
    width = 100;
    height = 18;
    typeCode = kStraightCode;
    iconId = 1;
    frameId = 91;
    layer = -1;
    stretchable = true;
    resizable = true;
    tileBody = true;
    baseWidth = width;
    baseHeight = height;
}

Cable::~Cable() {
    // The cable owns its dots.
    for (CableAnimDot* d : dots) delete d;
}

IONode* Cable::inputEnd() const {
    for (IONode* n : nodes)
        if (n->direction == kInput) return n;
    // Used when no end is an input yet, for example before either end is joined.
    return endA;
}

void Cable::createNodes() {
    // The ends sit at both ends of the middle line (at -50 and +50 for width 100); both start open
    // and hidden.
    endA = addNode(0, -static_cast<float>(width) / 2.f, 0.f, kOpen);
    endB = addNode(1, static_cast<float>(width) / 2.f, 0.f, kOpen);
    endA->visible = false;
    endB->visible = false;
}

void Cable::onNodeConnected(IONode& n) {
    // The direction runs on along a row of open cables. The row is walked in
    // a loop, not by recursion, so a chain of a million cables cannot
    // overflow the stack; the cables then take their input in the order the
    // recursion would give (the far end first).
    std::vector<Cable*> row;
    Cable* cable = this;
    IONode* joined = &n;
    Segment* beyond = nullptr;
    // Each pass sets the directions of one cable: the joined end takes the opposite of its peer (a
    // peer input makes it an output) and the far end the reverse. The walk goes on only through an
    // open peer on a linked far end; a non-cable owner there is kept in beyond.
    while (cable) {
        // A cable without both ends, or with an end that already has a direction, ends the row;
        // this also stops a walk that comes back round a loop.
        if (!cable->endA || !cable->endB || cable->endA->direction != kOpen ||
            cable->endB->direction != kOpen)
            break;
        IONode* p = joined->peer;
        // An unlinked peer, or one that is still open, has no direction to take from.
        if (!p || p->direction == kOpen) break;
        IONode* other = (joined == cable->endA) ? cable->endB : cable->endA;
        if (p->direction == kInput) {
            joined->direction = kOutput;
            other->direction = kInput;
        } else {
            joined->direction = kInput;
            other->direction = kOutput;
        }
        row.push_back(cable);
        cable = nullptr;
        if (other->linked && other->peer && other->peer->direction == kOpen && other->peer->owner) {
            joined = other->peer;
            cable = dynamic_cast<Cable*>(joined->owner);
            if (!cable) beyond = joined->owner;
        }
    }
    // The non-cable at the far end hears of the join before any current in the row is set.
    if (beyond) beyond->onNodeConnected(*joined);
    // Reverse order: the farthest cable is evaluated first, as the unwinding of a recursion would
    // do it.
    for (auto it = row.rbegin(); it != row.rend(); ++it)
        if (IONode* in = (*it)->inputEnd()) (*it)->onInputChanged(*in);
}

void Cable::onInputChanged(IONode& node) {
    (void)node;
    // evalStamp records the level's update counter at the time of this evaluation.
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
    if (nodes.size() == 2) {
        // The usual cable: one end in, the other out (the loops below, unrolled).
        IONode* a = nodes[0];
        IONode* b = nodes[1];
        // The current of b if b is the input, otherwise a's if a is, otherwise 0, so a cable with
        // no input carries nothing.
        const std::uint32_t v = b->direction == kInput ? b->current : a->direction == kInput ? a->current : 0;
        ownCurrent = v;
        // setCurrent is called only on a change, so a value that did not change is not passed on
        // down the line.
        if (a->direction == kOutput && a->current != v) a->setCurrent(v);
        if (b->direction == kOutput && b->current != v) b->setCurrent(v);
        return;
    }
    // With more than two nodes, the last input in node order gives the current.
    std::uint32_t v = 0;
    for (IONode* n : nodes)
        if (n->direction == kInput) v = n->current;
    ownCurrent = v;
    for (IONode* n : nodes)
        if (n->direction == kOutput && n->current != v) n->setCurrent(v);
}

void Cable::setCableType(std::int32_t t) {
    // Type 1 is the corner: a 100 by 100 square drawn through a shader, which cannot be stretched.
    // Every other value makes the cable straight.
    if (t == 1) {
        cableType = 1;
        width = height = 100;
        frameId = 92;
        typeCode = kCornerCode;
        if (endB) endB->edgeDistance = {3.2f, 100.f};
        if (endA) endA->edgeDistance.y = 3.2f;
        tileBody = false;
        bodyUsesShader = true;
        stretchable = false;
        relayoutNodes();
        loadTextures();
    } else {
        if (cableType == 1) {
            // A corner made straight again (a level file whose lines say so)
            // takes back the flat shape and its ends on the middle line.
            height = baseHeight;
            stretchable = true;
            if (endA) endA->setOffset(-static_cast<float>(width) / 2.f, 0.f);
            if (endB) endB->setOffset(static_cast<float>(width) / 2.f, 0.f);
            relayoutNodes();
        }
        cableType = 0;
        frameId = 91;
        typeCode = kStraightCode;
        tileBody = true;
        bodyUsesShader = false;
        loadTextures();
        applyStretchRect();
    }
}

// Tiles the body texture along a straight cable: the texture rect is width / bodyScale wide and
// starts at its negative, so width 300 with bodyScale 2 gives left -150 and width 150. Corners,
// and looks without a texture, are left as they are.
void Cable::applyStretchRect() {
    SegmentLook* l = lookIfMade();
    if (cableType != 0 || !l || !l->body.getTexture()) return;
    sf::IntRect r = l->body.getTextureRect();
    r.left = static_cast<int>(-static_cast<float>(width) / l->bodyScale);
    r.width = static_cast<int>(static_cast<float>(width) / l->bodyScale);
    l->body.setTextureRect(r);
}

// With an even rotation the cable lies along x, with an odd one along y. The width becomes the
// span and the centre moves to its middle: x1 0 and x2 250 give width 250 at x 125.
void Cable::stretch(float x1, float y1, float x2, float y2) {
    if (rotation % 2 == 0) {
        width = static_cast<std::int32_t>(x2 - x1);
        position.x = x1 + (x2 - x1) / 2.f;
    } else {
        width = static_cast<std::int32_t>(y2 - y1);
        position.y = y1 + (y2 - y1) / 2.f;
    }
    applyStretchRect();
    relayoutNodes();
}

void Cable::setLength(float a, float b) {
    Segment::setLength(a, b);
    applyStretchRect();
}

void Cable::reloadTextures() {
    loadTextures();
    applyStretchRect();
}

void Cable::setLevel(Level* l) {
    Segment::setLevel(l);
    // The shaders are fetched once the level supplies a host. When neither shader is found, as
    // with a headless host, no look is created here.
    if (BoardHost* h = host()) {
        sf::Shader* corner = h->findShader("circle.frag");
        sf::Shader* straight = h->findShader("line.frag");
        if (corner || straight) {
            SegmentLook& look = this->look();
            look.kindShaders[kCornerShader] = corner;
            look.kindShaders[kStraightShader] = straight;
        }
    }
    applyStretchRect();
}

sf::Shader* Cable::getBodyShader() {
    const SegmentLook* l = lookIfMade();
    // Null until a look exists; the cable type picks the shader.
    return l ? l->kindShaders[cableType == 1 ? kCornerShader : kStraightShader] : nullptr;
}

sf::Color Cable::colourFor(std::uint32_t current) {
    if (current == 0) return kUnpowered;
    const sf::Color c = currentColour(current, true);
    return c.a == 0 ? kUncoloured : c;
}

sf::Color Cable::bodyColour() const {
    return colourFor(ownCurrent);
}

// A corner whose corner shader is missing falls to the second branch, which sets the straight
// shader's uniforms.
void Cable::applyShaderUniforms() {
    const SegmentLook* l = lookIfMade();
    if (!l) return;
    sf::Shader* cornerShader = l->kindShaders[kCornerShader];
    sf::Shader* straightShader = l->kindShaders[kStraightShader];
    const sf::Color c = bodyColour();
    if (cableType == 1 && cornerShader) {
        cornerShader->setUniform("tex0", sf::Shader::CurrentTexture);
        cornerShader->setUniform("border", 0.075f);
        cornerShader->setUniform("circle_radius", 0.83333f);
        cornerShader->setUniform("circle_color_v3", sf::Glsl::Vec3(c.r / 255.f, c.g / 255.f, c.b / 255.f));
        cornerShader->setUniform("circle_center", sf::Glsl::Vec2(0.f, 0.f));
    } else if (straightShader) {
        straightShader->setUniform("tex0", sf::Shader::CurrentTexture);
        straightShader->setUniform("height", 0.5f);
    }
}

void Cable::draw(sf::RenderTarget& target) {
    // The body tint is set again on every draw, and marks are added only for currents that have
    // one and only when the host asks for them.
    body().setColor(bodyColour());
    Segment::draw(target);
    if (visible && level && marks::hasMark(ownCurrent) && host() && host()->colourMarks()) addMarks();
}

void Cable::addMarks() {
    // One mark about every kMarkSpacing units, evenly spread, half a space
    // from each end; a short cable has one in its middle. Marks stay upright.
    constexpr float kMarkSpacing = 80.f, kMarkSize = 10.f;
    const sf::Color ink = marks::inkOn(bodyColour());
    const float w = static_cast<float>(width);
    const sf::Vector2f centre = drawPosition();
    const float angle = getAngle();
    std::vector<sf::Vertex>& out = level->cableMarks;
    if (cableType == 0) {
        // For example, width 250 gives lround(3.125) = 3 marks, at t = -1/3, 0 and 1/3 of the
        // length from the centre.
        const int count = std::max(1, static_cast<int>(std::lround(w / kMarkSpacing)));
        const sf::Vector2f along = rotateOffset({1.f, 0.f}, angle);
        for (int i = 0; i < count; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
            marks::append(out, ownCurrent, centre + along * (t * w), kMarkSize, ink);
        }
        return;
    }
    // A corner: along the quarter circle its running dots follow.
    const float h = static_cast<float>(height);
    // Counts along a quarter circle of radius w: w 100 gives lround(157 / 80) = 2 marks, at 22.5
    // and 67.5 degrees.
    const int count = std::max(1, static_cast<int>(std::lround(kPi * w / 2.f / kMarkSpacing)));
    for (int i = 0; i < count; ++i) {
        const float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * kPi / 2.f;
        // A point on the circle of radius w whose centre is the body's corner at (-w/2, -h/2).
        const sf::Vector2f local(std::cos(a) * w - w / 2.f, std::sin(a) * w - h / 2.f);
        marks::append(out, ownCurrent, centre + rotateOffset(local, angle), kMarkSize, ink);
    }
}

void Cable::drawOverlay(sf::RenderTarget& target) {
    // Dots are drawn in the overlay pass, above the bodies.
    for (CableAnimDot* d : dots) d->draw(target);
}

void Cable::update(float dt) {
    Segment::update(dt);
    dotClock.advance(dt);
    if (ownCurrent == 0) {
        // Losing the current removes every dot at once.
        for (CableAnimDot* d : dots) delete d;
        dots.clear();
    } else if (exploded) {
        // An exploded cable keeps its dots but hides them.
        for (CableAnimDot* d : dots) d->setVisible(false);
    } else {
        // Iterates over a copy, because a dot's update can call dotFinished, which erases that dot
        // from dots.
        const std::vector<CableAnimDot*> current = dots;
        for (CableAnimDot* d : current) {
            d->setVisible(true);
            d->update(dt); // may finish and destroy the dot
        }
    }
    if (dotClock.seconds() >= dotInterval && ownCurrent != 0) {
        dotClock.restart();
        IONode* in = nullptr;
        for (IONode* n : nodes)
            if (n->direction == kInput) {
                in = n;
                break;
            }
        // Only a cable whose input is fed by a non-cable starts dots itself; a cable fed by
        // another cable gets its dots from dotFinished.
        if (in && in->linked && in->peer && in->peer->owner && !isCable(in->peer->owner)) spawnDot();
    }
}

void Cable::spawnDot() {
    BoardHost* h = host();
    // No dots without a host or when animation is off. A new dot stays hidden until the next
    // update shows it and moves it.
    if (!h || !h->animateCables()) return;
    auto* d = new CableAnimDot(this);
    d->setVisible(false);
    dots.push_back(d);
}

void Cable::dotFinished(CableAnimDot* dot) {
    dots.erase(std::remove(dots.begin(), dots.end(), dot), dots.end());
    delete dot;
    for (IONode* n : nodes) {
        if (n->direction != kOutput) continue;
        // The cable on the first output end gets the next dot; break makes sure only one output is
        // tried.
        if (n->linked && n->peer && isCable(n->peer->owner)) static_cast<Cable*>(n->peer->owner)->spawnDot();
        break;
    }
}

sf::Vector2f Cable::pointAt(float step, float travelledSoFar, float& overflow) {
    // s is the total distance along the path. Straight: the dot runs from the input end toward the
    // other end, and overflow is how far s passes width (width 100 with s 103 gives 3).
    const float s = step + travelledSoFar;
    overflow = -1.f;
    IONode* in = inputEnd();
    if (cableType == 0) {
        IONode* out = (in == endA) ? endB : endA;
        const sf::Vector2f a = in->worldPosition();
        const sf::Vector2f b = out->worldPosition();
        const sf::Vector2f d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        const sf::Vector2f dir = len > 0.f ? d / len : sf::Vector2f(1.f, 0.f);
        if (s > static_cast<float>(width)) overflow = s - static_cast<float>(width);
        return a + dir * s;
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Corner: the path length averages the quarter arc and two sides, about 178.5 for w 100. The
    // angle runs from 0 to 90 degrees, or back when the current enters at endA, and overflow
    // becomes 1 once the fraction reaches 1.
    const float pathLength = (kPi * w / 2.f + 2.f * w) / 2.f;
    const float f = s / pathLength;
    const float a = (in == endA ? (1.f - f) : f) * kPi / 2.f;
    const sf::Vector2f local(std::cos(a) * w - w / 2.f, std::sin(a) * w - h / 2.f);
    if (f >= 1.f) overflow = 1.f;
    return drawPosition() + rotateOffset(local, getAngle());
}

std::string Cable::saveExtra() {
    // The kind block puts the cabletype line between two marker lines.
    return "116\ncabletype " + std::to_string(cableType) + "\n117\n";
}

void Cable::loadExtra(RecordBlock& block) {
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        // Unknown keys and values that cannot be read are skipped; a cabletype line runs
        // setCableType again.
        if (kv.key == "cabletype" && block.readInt(kv, v)) setCableType(v);
    }
}

namespace {
Segment* makeCable(Level& level) {
    return finishFactory(new Cable(), level);
}
} // namespace

// The factory always makes a straight cable; a corner's kind block turns it.
WIRL_REGISTER_KIND(.typeCode = Cable::kStraightCode, .name = "Cable", .create = makeCable,
                   .roles = KindRole::Cable, .descriptionText = 66,
                   .palette = {
                       {.entry = 0, .category = kPaletteBasics, .row = 3, .icon = 91, .name = "Cable"}});
WIRL_REGISTER_KIND(.typeCode = Cable::kCornerCode, .name = "Cable", .create = makeCable,
                   .roles = KindRole::Cable,
                   .palette = {{.entry = 1,
                                .category = kPaletteBasics,
                                .row = 4,
                                .icon = 92,
                                .name = "Curved Cable",
                                .setup = [](Segment& s) {
                                    auto* c = dynamic_cast<Cable*>(&s);
                                    // Turns the new cable into a corner, and reports failure when
                                    // the segment is not a Cable.
                                    if (c) c->setCableType(1);
                                    return c != nullptr;
                                }}});

} // namespace wirl
