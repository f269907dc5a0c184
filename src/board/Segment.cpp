/*
 * Implements what every board element shares: allocation from pools sized in whole cache lines, a
 * look and a drift made on first use, drawing, click tests against node boxes, the level file's
 * segment record, and node links. setLevel comes first, binding description, glow shader and
 * textures through the level's host. Kinds make nodes through addNode, whose ids come from the
 * level's counter. refreshNodes turns stored peer ids into two-way links, and pushCurrents then
 * hands each node's current across them.
 */
#include "Segment.h"

#include "BoardHost.h"
#include "ColourMarks.h"
#include "Level.h"
#include "SegmentFactory.h"
#include "SlotPool.h"
#include "base/Log.h"
#include "base/TextFile.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace wirl {

namespace {
constexpr float kPi = 3.14159265358979f;
} // namespace

// The block reads the given text the way loading a file reads a kind block. The reason returned is
// the reader's first noted fault, or empty when every value was taken.
std::string loadKindLines(Segment& segment, std::string_view lines) {
    RecordReader reader(lines, "kind lines");
    RecordBlock block(reader, {});
    segment.loadExtra(block);
    return reader.fault() ? reader.fault()->reason : std::string();
}

sf::Vector2f rotateOffset(sf::Vector2f o, float degrees) {
    const float turns = degrees / 90.f;
    // Whole quarter turns swap and negate instead of using cos and sin, so 90 degrees maps (1, 0)
    // to exactly (0, 1) with no rounding.
    if (turns == std::floor(turns)) {
        // The double modulo keeps negative turns in 0 to 3: -90 degrees gives -1 % 4 = -1, plus 4
        // is 3, so the last case is taken.
        switch (((static_cast<int>(turns) % 4) + 4) % 4) {
        case 0:
            return o;
        case 1:
            return {-o.y, o.x};
        case 2:
            return {-o.x, -o.y};
        default:
            return {o.y, -o.x};
        }
    }
    // Any other angle goes through the rotation matrix in radians.
    const float r = degrees * kPi / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {o.x * c - o.y * s, o.x * s + o.y * c};
}

SegmentLook::ExtraSprites& SegmentLook::extras() {
    if (!extraSprites) extraSprites = std::make_unique<ExtraSprites>();
    return *extraSprites;
}

namespace {
// One pool per size in cache lines, up to 1 KiB; larger kinds come from the
// general heap.
constinit SlotPool g_segmentPools[16] = {
    SlotPool{64 * 1},  SlotPool{64 * 2},  SlotPool{64 * 3},  SlotPool{64 * 4},
    SlotPool{64 * 5},  SlotPool{64 * 6},  SlotPool{64 * 7},  SlotPool{64 * 8},
    SlotPool{64 * 9},  SlotPool{64 * 10}, SlotPool{64 * 11}, SlotPool{64 * 12},
    SlotPool{64 * 13}, SlotPool{64 * 14}, SlotPool{64 * 15}, SlotPool{64 * 16}};
constexpr std::align_val_t kLine{64};

SlotPool* poolFor(std::size_t size) {
    // Rounds up to whole 64-byte lines: a 130-byte kind takes 3 lines and pool index 2. Sizes
    // above 1024 bytes, or zero, get null and fall back to the aligned heap.
    const std::size_t lines = (size + 63) / 64;
    return lines >= 1 && lines <= 16 ? &g_segmentPools[lines - 1] : nullptr;
}
} // namespace

// New and delete pick the pool from the same size, so the sized delete returns a block to the pool
// it came from. Blocks too big for a pool use 64-byte aligned global new and delete.
void* Segment::operator new(std::size_t size) {
    if (SlotPool* pool = poolFor(size)) return pool->take();
    return ::operator new(size, kLine);
}
// The alignment argument is ignored; the request takes the same path as the plain form.
void* Segment::operator new(std::size_t size, std::align_val_t) {
    return Segment::operator new(size);
}
void Segment::operator delete(void* p, std::size_t size) noexcept {
    if (SlotPool* pool = poolFor(size))
        pool->give(p);
    else
        ::operator delete(p, kLine);
}
void Segment::operator delete(void* p, std::size_t size, std::align_val_t) noexcept {
    Segment::operator delete(p, size);
}

SegmentLook& Segment::look() {
    // draw calls look(), so drawing any segment makes its look.
    if (!look_) look_ = std::make_unique<SegmentLook>();
    return *look_;
}

void Segment::drawNodeDots(sf::RenderTarget& target) const {
    // A dot is a 30-sided polygon, the same as a circle shape of radius 7
    // draws, as a fan of triangles around its centre. One vertex list for
    // all dots of the segment: one draw call instead of one per dot.
    constexpr int kSides = 30;
    constexpr float kRadius = 7.f;
    constexpr float kMarkSize = 10.f;
    // The rim has kSides + 1 points, the last equal to the first through i % kSides, so triangle i
    // always has a point i + 1. The angles start a quarter turn back, at the top of the circle.
    static const std::array<sf::Vector2f, kSides + 1> rim = [] {
        std::array<sf::Vector2f, kSides + 1> r{};
        for (int i = 0; i <= kSides; ++i) {
            const float a = static_cast<float>(i % kSides) * 2.f * 3.141592654f / kSides - 3.141592654f / 2.f;
            r[static_cast<std::size_t>(i)] = {std::cos(a) * kRadius, std::sin(a) * kRadius};
        }
        return r;
    }();
    // One static buffer serves every segment: it is cleared on each call but keeps its capacity,
    // so steady drawing does not allocate.
    static std::vector<sf::Vertex> vertices;
    vertices.clear();
    const BoardHost* h = host();
    const bool withMarks = h && h->colourMarks();
    for (const IONode* n : nodes) {
        if (!n->visible) continue;
        const sf::Color colour = currentColour(n->current, n->linked);
        // A transparent colour adds no triangles: a linked node with current 0, or any current
        // above 3.
        if (colour.a == 0) continue;
        const sf::Vector2f c = n->worldPosition();
        // Each dot is 30 triangles of 3 vertices, 90 vertices per dot.
        for (int i = 0; i < kSides; ++i) {
            vertices.emplace_back(c, colour);
            vertices.emplace_back(c + rim[static_cast<std::size_t>(i)], colour);
            vertices.emplace_back(c + rim[static_cast<std::size_t>(i) + 1], colour);
        }
    }
    // The marks go on top of the dots, in the same draw call.
    if (withMarks)
        for (const IONode* n : nodes)
            if (n->visible && marks::hasMark(n->current))
                marks::append(vertices, n->current, n->worldPosition(), kMarkSize,
                              marks::inkOn(currentColour(n->current, n->linked)));
    if (!vertices.empty()) target.draw(vertices.data(), vertices.size(), sf::Triangles);
}

Segment::~Segment() {
    // The segment owns its node objects and deletes them here; the NodeList only frees its own
    // array.
    for (IONode* n : nodes) delete n;
    nodes.clear();
}

BoardHost* Segment::host() const {
    return level ? level->host : nullptr;
}

float Segment::getAngle() const {
    // Rotation counts quarter turns; an exploded segment adds its drift angle, so rotation 1 with
    // drift angle 15 gives 105 degrees.
    return static_cast<float>(rotation) * 90.f + (exploded && drift_ ? drift_->angle : 0.f);
}

sf::Vector2f Segment::drawPosition() const {
    return exploded && drift_ ? position + drift_->offset : position;
}

sf::Color Segment::currentColour(std::uint32_t current, bool linked) {
    // Current 0 shows black on an open node and nothing on a linked one; 1 is blue, 2 red, 3
    // green.
    switch (current) {
    case 0:
        return linked ? sf::Color::Transparent : sf::Color(0, 0, 0, 255);
    case 1:
        return sf::Color(30, 80, 230, 255);
    case 2:
        return sf::Color::Red;
    case 3:
        return sf::Color::Green;
    default:
        return sf::Color::Transparent;
    }
}

void Segment::update(float dt) {
    // Only an exploded segment with a drift moves. Each second the offset grows by speed along the
    // direction and the angle by spin; position stays, and drawPosition adds the offset.
    if (exploded && driftEnabled && drift_) {
        SegmentDrift& d = *drift_;
        d.offset += dt * d.speed * d.direction;
        d.angle += dt * d.spin;
    }
}

void Segment::setVisible(bool v) {
    visible = v;
}

sf::Shader* Segment::getBodyShader() {
    return nullptr;
}

void Segment::applyShaderUniforms() {}

void Segment::updateDescription() {
    BoardHost* h = host();
    // Without a host the description is empty.
    description = h ? h->text(SegmentFactory::instance().descriptionText(typeCode)) : std::string();
}

void Segment::storeBaseSize() {
    baseHeight = height;
    baseWidth = width;
}

void Segment::reloadTextures() {
    loadTextures();
}

void Segment::loadTextures() {
    updateDescription();
    BoardHost* h = host();
    if (!h) return;
    // Each texture is looked up on the host; a missing one leaves that sprite as it was, and
    // bodyFound stays false if the body was never found.
    if (const sf::Texture* t = h->findTexture(TextureSet::Frames, frameId)) {
        // The repeat flag is the texture's own; straight cables ask for it.
        const_cast<sf::Texture*>(t)->setRepeated(tileBody || t->isRepeated());
        SegmentLook& l = look();
        // The sprite is remade before binding, so it starts from default origin, scale and
        // rotation.
        l.body = sf::Sprite();
        l.body.setTexture(*t, true);
        l.bodyFound = true;
    }
    if (const sf::Texture* t = h->findTexture(TextureSet::Icons, iconId)) {
        const_cast<sf::Texture*>(t)->setSmooth(true);
        SegmentLook& l = look();
        l.icon.setTexture(*t, true);
        l.icon.setScale(l.iconScale, l.iconScale);
        // The origin is in texture pixels; dividing by the scale puts it nodeSize / 2 = 10 units
        // in. With iconScale 0.2 that is 50 texture pixels.
        l.icon.setOrigin(nodeSize * 0.5f / l.iconScale, nodeSize * 0.5f / l.iconScale);
    }
    // Icons 10 to 13 fill the four mark sprites, only for kinds whose usesMarks is true.
    for (int i = 0; i < 4 && usesMarks(); ++i) {
        if (const sf::Texture* t = h->findTexture(TextureSet::Icons, 10u + static_cast<std::uint32_t>(i))) {
            SegmentLook& l = look();
            sf::Sprite& a = l.extras().aux[i];
            a.setTexture(*t, true);
            a.setScale(l.iconScale, l.iconScale);
            a.setOrigin(nodeSize * 0.5f / l.iconScale, nodeSize * 0.5f / l.iconScale);
        }
    }
    if (hasFlowArrow) {
        if (const sf::Texture* t = h->findTexture(TextureSet::Icons, 87)) {
            sf::Sprite& arrow = look().extras().flowArrow;
            arrow.setTexture(*t, true);
            const sf::FloatRect b = arrow.getLocalBounds();
            // A centred origin lets draw turn the arrow about its middle.
            arrow.setOrigin(b.width / 2.f, b.height / 2.f);
        }
    }
}

void Segment::onInputChanged(IONode& node) {
    (void)node;
    // The stamp records the level's update count at which an input here last changed.
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
}

std::int32_t Segment::onClick(float x, float y) {
    // The result is OnNode when the point lies in any node's box, else Missed. The click sound
    // plays in both cases.
    std::int32_t result = ClickResult::Missed;
    if (!nodes.empty()) detailLine("First Node Index: " + std::to_string(nodes.front()->id));
    const float angle = getAngle();
    for (IONode* n : nodes) {
        // A circle of radius nodeSize with its corner at position + offset,
        // its bounds turned about the position.
        const sf::Vector2f corner = n->offset;
        const float d = 2.f * nodeSize;
        const sf::Vector2f pts[4] = {corner, corner + sf::Vector2f(d, 0), corner + sf::Vector2f(0, d),
                                     corner + sf::Vector2f(d, d)};
        // These are the axis-aligned bounds of the turned corners. At angle 0 with offset (90, 0),
        // x runs from position.x + 90 to + 130 and y from position.y to + 40; the right and bottom
        // edges are excluded.
        float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
        for (const auto& p : pts) {
            const sf::Vector2f w = position + rotateOffset(p, angle);
            l = std::min(l, w.x), t = std::min(t, w.y), r = std::max(r, w.x), b = std::max(b, w.y);
        }
        if (x >= l && x < r && y >= t && y < b) result = ClickResult::OnNode;
    }
    playClickSound();
    return result;
}

void Segment::playClickSound() {
    if (BoardHost* h = host()) h->playClickSound();
}

std::string Segment::serialize() {
    std::string s;
    s.reserve(160 + nodes.size() * 48);
    // Fields go in the file's order: 101, type, width, height, position, rotation, then the update
    // flag. The kind block from saveExtra and a blank line follow.
    s += "101\n102 " + std::to_string(typeCode) + "\n103 " + std::to_string(width) + "\n104 " +
         std::to_string(height) + "\n105 " + formatNumber(position.x) + "\n106 " + formatNumber(position.y) +
         "\n107 " + std::to_string(rotation) + "\n108 " + (updatesEnabled ? "1" : "0") + "\n";
    s += saveExtra();
    s += "\n";
    for (IONode* n : nodes) {
        // One block per node, 109 to 114, with the direction (115) written right after the id.
        s += "109\n110 " + std::to_string(n->id) + "\n115 " + std::to_string(n->direction) + "\n111 " +
             std::to_string(n->localIndex) + "\n112 " + (n->linked ? "1" : "0") + "\n113 " +
             ((n->linked && n->peer) ? std::to_string(n->peer->id)
                                     : (n->linked ? std::to_string(n->peerId) : std::string("-1"))) +
             "\n114\n\n";
    }
    return s;
}

sf::RectangleShape Segment::getShape() {
    sf::RectangleShape shape(sf::Vector2f(static_cast<float>(width), static_cast<float>(height)));
    shape.setRotation(getAngle());
    shape.setPosition(position);
    return shape;
}

void Segment::setLevel(Level* l) {
    // The level is set before anything else because the description, host and glow shader are all
    // reached through it; textures are bound last.
    level = l;
    updateDescription();
    if (BoardHost* h = host())
        if (sf::Shader* glow = h->findShader("bloom.frag")) look().glowShader = glow;
    loadTextures();
}

void Segment::setPosition(float x, float y) {
    position = {x, y};
    // Also moves the home position that setLength stretches from.
    homePosition = {x, y};
}

void Segment::setLength(float a, float b) {
    // At a quarter or three-quarter turn, b is taken as the width; otherwise a is.
    const float w = (rotation == 1 || rotation == 3) ? b : a;
    width = static_cast<std::int32_t>(w);
    if (stretchable) {
        if (SegmentLook* l = lookIfMade()) {
            sf::IntRect r = l->body.getTextureRect();
            r.left = static_cast<int>(-static_cast<float>(width) / l->bodyScale);
            // The body's texture rect becomes the new width in texture pixels (width / bodyScale).
            r.width = static_cast<int>(static_cast<float>(width) / l->bodyScale);
            l->body.setTextureRect(r);
        }
        // The centre moves by half the growth from home: base width 200 stretched to 300 at
        // rotation 0 moves it 50 right, so the left edge stays put.
        const float delta = static_cast<float>(width - baseWidth);
        if (rotation == 0 || rotation == 2)
            position.x = homePosition.x + delta / 2.f;
        else
            position.y = homePosition.y + delta / 2.f;
    }
    relayoutNodes();
}

std::vector<Segment*> Segment::getFeedingSegments() {
    std::vector<Segment*> out;
    for (IONode* n : nodes)
        if (n->direction == kInput && n->linked && n->peer && n->current != 0) out.push_back(n->peer->owner);
    return out;
}

sf::FloatRect Segment::geometricBounds() const {
    const sf::Vector2f c = position;
    const float hw = static_cast<float>(width) / 2.f, hh = static_cast<float>(height) / 2.f;
    const float angle = static_cast<float>(rotation) * 90.f;
    // The drift is left out; at rotation 1 a 200 by 100 segment covers 100 by 200 about its
    // position.
    const sf::Vector2f pts[4] = {rotateOffset({-hw, -hh}, angle), rotateOffset({hw, -hh}, angle),
                                 rotateOffset({-hw, hh}, angle), rotateOffset({hw, hh}, angle)};
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    for (const auto& p : pts) {
        l = std::min(l, c.x + p.x), t = std::min(t, c.y + p.y);
        r = std::max(r, c.x + p.x), b = std::max(b, c.y + p.y);
    }
    return {l, t, r - l, b - t};
}

sf::FloatRect Segment::drawBounds() const {
    sf::FloatRect b = geometricBounds();
    const sf::Vector2f shift = drawPosition() - position;
    // A 200 by 100 body gets a margin of 100 + 32 = 132 on every side, shifted by the drift
    // offset.
    const float margin = 0.5f * std::max(b.width, b.height) + 32.f;
    return {b.left + shift.x - margin, b.top + shift.y - margin, b.width + 2.f * margin,
            b.height + 2.f * margin};
}

sf::FloatRect Segment::getBodyBounds() {
    // The body texture is drawn at the segment's size, so its bounds are the
    // segment's rectangle; computing them from the geometry keeps clicks the
    // same with and without a display.
    return geometricBounds();
}

IONode* Segment::addNode(std::uint32_t localIndex, float ox, float oy, std::uint32_t direction) {
    std::uint32_t id = 0;
    // The level's nextNodeId advances with each node; with no level every node gets id 0.
    if (level) id = level->nextNodeId++;
    auto* n = new IONode(id, localIndex, ox, oy, direction, this);
    nodes.push_back(n);
    return n;
}

IONode* Segment::nodeByIndex(std::uint32_t localIndex) const {
    for (IONode* n : nodes)
        if (n->localIndex == localIndex) return n;
    return nullptr;
}

void Segment::appendState(std::string& out) const {
    // One byte per node: the low byte of its current.
    for (const IONode* n : nodes) out.push_back(static_cast<char>(n->current));
}

void Segment::refreshNodes() {
    if (!level) return;
    for (IONode* n : nodes) {
        // Only linked nodes with no peer pointer yet are resolved, so a second call changes
        // nothing. A peer id the level cannot find leaves the node linked but unresolved.
        if (!n->linked || n->peer) continue;
        IONode* p = level->findNode(n->peerId);
        if (!p) continue;
        // A link holds both ways or not at all: a node that names itself, or
        // one whose peer is joined to a third node (or to another node of
        // the same id), keeps no link: a link held from one side only would
        // outlive the node it points to, and walks along links never end.
        if (p == n || (p->linked && p->peerId != n->id) || (p->peer && p->peer != n)) {
            n->linked = false;
            n->peer = nullptr;
            continue;
        }
        // Both ends are set, so the peer is not resolved again when its own segment is refreshed.
        n->peer = p;
        p->peer = n;
        p->linked = true;
        p->peerId = n->id;
    }
}

void Segment::pushCurrents() {
    for (IONode* n : nodes) {
        // Inputs go to deliverInput; outputs hand their current straight to a resolved peer.
        if (n->direction == kInput)
            deliverInput(*n);
        else if (n->direction == kOutput && n->linked && n->peer)
            n->peer->setCurrent(n->current);
    }
}

void Segment::initNode(std::uint32_t id, std::uint32_t localIndex, bool isLinked, std::uint32_t peerId,
                       std::uint32_t direction) {
    // The node is found by its index, so createNodes must have run first; a record for an index
    // the kind lacks is dropped. The peer stays unresolved until refreshNodes.
    IONode* n = nodeByIndex(localIndex);
    if (!n) return;
    n->id = id;
    n->linked = isLinked;
    n->peerId = peerId;
    n->direction = direction;
}

void Segment::relayoutNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (IONode* n : nodes) {
        // Offsets run from the centre: on a 200-wide segment, edge distance 10 gives x = 10 - 100
        // = -90 on the left and 100 - 10 = 90 on the right.
        n->offset.x = n->rightSide ? w / 2.f - n->edgeDistance.x : n->edgeDistance.x - w / 2.f;
        n->offset.y = n->bottomSide ? h / 2.f - n->edgeDistance.y : n->edgeDistance.y - h / 2.f;
    }
}

void Segment::blowAway(sf::Vector2f centre, float power) {
    // Only the first blast counts.
    if (exploded) return;
    const sf::Vector2f d = position - centre;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    exploded = true;
    if (!drift_) drift_ = std::make_unique<SegmentDrift>();
    SegmentDrift& drift = *drift_;
    // Speed falls linearly to zero at 5000 units: power 1000 at distance 1000 gives speed 800 and
    // spin 8, with the spin's sign set by the level's coin.
    drift.speed = std::max(0.f, 1.f - dist / 5000.f) * power;
    drift.spin = drift.speed / 100.f;
    if (level && level->random.coin()) drift.spin = -drift.spin;
    // A segment at the blast centre gets no direction and only spins.
    drift.direction = dist > 0.f ? d / dist : sf::Vector2f(0.f, 0.f);
    updatesEnabled = true;
}

void Segment::drawIcon(sf::RenderTarget& target, sf::Vector2f centre) {
    SegmentLook* l = lookIfMade();
    if (!showIcon || !l || !l->icon.getTexture()) return;
    sf::Sprite& icon = l->icon;
    const float bodyScale = l->bodyScale;
    // The icon is drawn centred on the segment, whatever its size.
    const sf::Vector2u ts = icon.getTexture()->getSize();
    // The origin set here, the texture's centre, replaces the one loadTextures set, and the scale
    // is the body scale, not iconScale.
    icon.setOrigin(static_cast<float>(ts.x) / 2.f, static_cast<float>(ts.y) / 2.f);
    icon.setScale(bodyScale, bodyScale);
    icon.setPosition(centre);
    // The shader is used only when the host asked for shading, a shader is bound and shaders are
    // available; otherwise the plain sprite is drawn.
    if (l->iconShading != 0 && l->iconShader && sf::Shader::isAvailable()) {
        l->iconShader->setUniform("textu1", sf::Shader::CurrentTexture);
        target.draw(icon, sf::RenderStates(l->iconShader));
    } else {
        target.draw(icon);
    }
}

void Segment::draw(sf::RenderTarget& target) {
    if (!visible) return;
    SegmentLook& l = look();
    sf::Sprite& body = l.body;
    const float bodyScale = l.bodyScale;
    BoardHost* h = host();
    // The host's icon shading is copied on every draw, so drawIcon sees the current setting.
    if (h) l.iconShading = h->iconShading();
    const float angle = getAngle();
    const sf::Vector2f p = drawPosition();
    if (l.bodyFound) {
        // The origin is the body's centre in texture pixels, so the body turns about the drawn
        // position.
        body.setOrigin(static_cast<float>(width) / 2.f / bodyScale,
                       static_cast<float>(height) / 2.f / bodyScale);
        body.setScale(bodyScale, bodyScale);
        body.setPosition(p);
        body.setRotation(angle);
        sf::Shader* shader = bodyUsesShader ? getBodyShader() : nullptr;
        if (shader && sf::Shader::isAvailable()) {
            applyShaderUniforms();
            target.draw(body, sf::RenderStates(shader));
        } else {
            target.draw(body);
        }
    }
    if (showIcon && l.icon.getTexture()) {
        l.icon.setRotation(iconRotates ? angle : 0.f);
        drawIcon(target, p);
    }
    // Draw order: body, icon, mouse glow, then node dots on top.
    if (glowNearMouse) drawMouseGlow(target, p, angle);
    drawNodeDots(target);
    // While carried, the flow arrow sits a height below the position, and black guide lines run
    // 10000 units each way through every node.
    if (editState.carried) {
        if (hasFlowArrow && l.extraSprites && l.extraSprites->flowArrow.getTexture()) {
            sf::Sprite& arrow = l.extraSprites->flowArrow;
            arrow.setPosition(position.x, position.y + static_cast<float>(height));
            arrow.setRotation(static_cast<float>(rotation) * 90.f);
            target.draw(arrow);
        }
        sf::VertexArray lines(sf::Lines, 0);
        for (IONode* n : nodes) {
            const sf::Vector2f w = n->worldPosition();
            lines.append(sf::Vertex({w.x - 10000.f, w.y}, sf::Color::Black));
            lines.append(sf::Vertex({w.x + 10000.f, w.y}, sf::Color::Black));
            lines.append(sf::Vertex({w.x, w.y - 10000.f}, sf::Color::Black));
            lines.append(sf::Vertex({w.x, w.y + 10000.f}, sf::Color::Black));
        }
        target.draw(lines);
    }
}

void Segment::drawMouseGlow(sf::RenderTarget& target, sf::Vector2f centre, float angle) {
    BoardHost* h = host();
    sf::RenderWindow* win = h ? h->window() : nullptr;
    SegmentLook* l = lookIfMade();
    // Nothing is drawn without a window, a glow shader, shader support and a body texture, nor
    // while the host reports the board covered.
    if (!win || !l || !l->glowShader || !sf::Shader::isAvailable() || !l->body.getTexture()) return;
    sf::Shader* glowShader = l->glowShader;
    if (h->boardCovered()) return;
    const sf::Vector2f mouse = h->mouseWorld();
    const sf::Vector2f d = mouse - centre;
    // Only bodies within 400 units of the mouse glow.
    if (std::sqrt(d.x * d.x + d.y * d.y) >= 400.f) return;
    const sf::Vector2i px = h->mousePixel();
    glowShader->setUniform("mX", static_cast<float>(px.x));
    // mY counts from the window's bottom, so the pixel y is flipped against the window height.
    glowShader->setUniform("mY", static_cast<float>(win->getSize().y) - static_cast<float>(px.y));
    glowShader->setUniform("texture", sf::Shader::CurrentTexture);
    // fallOff is 200 scaled by pixels per world unit: a 1600-pixel-wide window showing 800 units
    // gives 400.
    glowShader->setUniform("fallOff",
                           200.f * static_cast<float>(win->getSize().x) / target.getView().getSize().x);
    glowShader->setUniform("fallOffPower", 0.8f);
    sf::Sprite glow = l->body;
    glow.setPosition(centre);
    glow.setRotation(angle);
    target.draw(glow, sf::RenderStates(glowShader));
}

} // namespace wirl
