/*
 * A maze gate made of three wall layers over a square grid, with a random path carved through
 * them. The constructor fills every layer with walls, and setLevel builds the maze once from the
 * level's random source. While the power input is on, four NetButtons step a marker through cells
 * that are open in any layer. Each bump into a wall lights the next strike output, and reaching
 * the goal lights the goal output. Clicking the body cycles which layer is drawn. The buttons are
 * made on the first storeBaseSize or reloadTextures that has a level, and forgetButton and detach
 * keep each side from pointing at a destroyed partner.
 */
#include "MazeSegment.h"

#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <algorithm>
#include <cstdlib>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 23;
} // namespace

namespace {
// Node indices: the goal output is 0, the power input is 1, and the three strike outputs are 2, 3
// and 4.
constexpr std::uint32_t kGoal = 0, kPower = 1, kFirstStrike = 2;

// Skips a missing node and writes only on a real change, so repeated updates cause no extra
// propagation.
void setOutput(IONode* n, std::uint32_t value) {
    if (n && n->current != value) n->setCurrent(value);
}
} // namespace

// Every layer starts as all walls, gridSize squared cells long: 400 cells per layer with the
// default gridSize of 20.
MazeSegment::MazeSegment() {
    const std::size_t cells = static_cast<std::size_t>(gridSize) * static_cast<std::size_t>(gridSize);
    for (auto& layer : layers) layer.assign(cells, true);
}

// The generated flag makes only the first non-null level build the maze, so a later setLevel keeps
// the same layout.
void MazeSegment::setLevel(Level* l) {
    Segment::setLevel(l);
    if (l && !generated) {
        generate(l->random);
        generated = true;
    }
}

// Buttons still in the array are only detached, not deleted, because the level's segment list owns
// them.
MazeSegment::~MazeSegment() {
    // The level owns the buttons; leave them without an owner.
    for (NetButton* b : buttons)
        if (b) b->detach();
}

// Called from the NetButton destructor; nulling the slot keeps this segment's destructor from
// touching a freed button.
void MazeSegment::forgetButton(NetButton& button) {
    for (NetButton*& b : buttons)
        if (b == &button) b = nullptr;
}

// There is no bounds check, so layer must be 0 to 2 and x, y must be within [0, gridSize). Storage
// is row by row: with gridSize 20, cell (3, 2) is index 43.
bool MazeSegment::isWall(int layer, std::int32_t x, std::int32_t y) const {
    return layers[static_cast<std::size_t>(layer)][static_cast<std::size_t>(y * gridSize + x)];
}

void MazeSegment::setWall(int layer, std::int32_t x, std::int32_t y, bool wall) {
    layers[static_cast<std::size_t>(layer)][static_cast<std::size_t>(y * gridSize + x)] = wall;
}

// Refills every layer with walls first, so a repeat call starts from a solid grid. A cell the path
// visits more than once may end up open in more than one layer.
void MazeSegment::generate(BoardRandom& random) {
    const std::size_t cells = static_cast<std::size_t>(gridSize) * static_cast<std::size_t>(gridSize);
    for (auto& layer : layers) layer.assign(cells, true);
    // Fifteen random waypoints, then the goal; the path walks between them in
    // unit steps, first along x, then along y.
    std::vector<sf::Vector2i> path{startCell};
    sf::Vector2i at = startCell;
    // The span is kept at least 1 so the random draw never gets a bound of 0 when gridSize is 1 or
    // less.
    const std::int32_t span = gridSize > 1 ? gridSize - 1 : 1;
    // Waypoints 0 to 14 are random, and waypoint 15 is the corner (gridSize-1, gridSize-1), which
    // is the goal cell (19, 19) with the defaults. Each leg steps one cell at a time, so the path
    // stays 4-connected. For example, going from (0,0) to (3,1) appends (1,0), (2,0), (3,0) and
    // then (3,1).
    for (int w = 0; w < 16; ++w) {
        sf::Vector2i next(gridSize - 1, gridSize - 1);
        if (w < 15) {
            // Drawn in a fixed order (y first): two draws in one argument
            // list come in whatever order the compiler picks, and each
            // compiler would build another maze.
            next.y = static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(span)));
            next.x = static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(span)));
        }
        while (at.x != next.x) at.x += next.x > at.x ? 1 : -1, path.push_back(at);
        while (at.y != next.y) at.y += next.y > at.y ? 1 : -1, path.push_back(at);
    }
    // Every cell of the path is open in one layer chosen at random.
    for (const sf::Vector2i& c : path) setWall(static_cast<int>(random.below(3)), c.x, c.y, false);
}

// A cell outside the grid is never free. A cell inside is free when any layer has it open, so the
// marker can enter cells that look walled in the layer on view.
bool MazeSegment::isFree(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= gridSize || y >= gridSize) return false;
    return !(isWall(0, x, y) && isWall(1, x, y) && isWall(2, x, y));
}

// Reads false until createNodes has added the power node.
bool MazeSegment::powered() const {
    const IONode* in = nodeByIndex(kPower);
    return in && in->current != 0;
}

// The goal sits on the right edge near the bottom, the power input on the left edge near the top,
// and the three strike outputs along the bottom edge.
void MazeSegment::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height), t = nodeSize;
    addNode(kGoal, w / 2.f - t / 2.f, 320.f, kOutput);
    addNode(kPower, -w / 2.f + t / 2.f, -320.f, kInput);
    const float xs[3] = {-290.f, -200.f, -110.f};
    for (std::uint32_t i = 0; i < 3; ++i) addNode(kFirstStrike + i, xs[i], h / 2.f - t / 2.f, kOutput);
}

// Strike lamp k is set to 1 once strikes reaches k, and this method only ever sets them, never
// clears them. The goal is lit only while powered with the marker on goalCell(). Otherwise the
// goal goes to 0, and a loss of power also sends the marker back to startCell.
void MazeSegment::updateOutputs() {
    for (std::uint32_t k = 1; k <= 3; ++k)
        if (strikes >= k) setOutput(nodeByIndex(kFirstStrike + k - 1), 1);
    const bool on = powered();
    if (on && marker == goalCell()) {
        setOutput(nodeByIndex(kGoal), 1);
        return;
    }
    setOutput(nodeByIndex(kGoal), 0);
    if (!on) marker = startCell;
}

// Re-evaluating on any input change is what resets the marker as soon as power drops.
void MazeSegment::onInputChanged(IONode& node) {
    Segment::onInputChanged(node);
    updateOutputs();
}

// A strike is counted only for a denied move while powered. Each strike re-runs updateOutputs to
// light the next lamp.
void MazeSegment::playMoveSound(bool denied) {
    if (BoardHost* h = host()) h->playSound(denied ? Sound::MazeMovementDenied : Sound::MazeMovement);
    if (denied && powered()) {
        strikes += 1;
        updateOutputs();
    }
}

// Steps are indexed by buttonId in the same order as the button labels: 0 up, 1 down, 2 right, 3
// left. For example, marker (4,7) with button 2 targets (5,7). While unpowered, a press only plays
// the denied sound and adds no strike.
void MazeSegment::onButton(NetButton& button) {
    static const sf::Vector2i steps[4] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    if (button.buttonId < 0 || button.buttonId > 3) return;
    if (!powered()) {
        if (BoardHost* h = host()) h->playSound(Sound::MazeMovementDenied);
        return;
    }
    const sf::Vector2i target = marker + steps[button.buttonId];
    if (isFree(target.x, target.y)) {
        marker = target;
        playMoveSound(false);
    } else {
        playMoveSound(true);
    }
    // Run after every press so that stepping onto the goal lights it at once.
    updateOutputs();
}

// Every click advances the shown layer 0, 1, 2, 0 and passes the base class's result through
// unchanged.
std::int32_t MazeSegment::onClick(float x, float y) {
    const std::int32_t result = Segment::onClick(x, y);
    shownLayer = (shownLayer + 1) % 3;
    return result;
}

// Buttons are made once and need a level, because the NetButton constructor adds itself to the
// level. Each sits 20 units past an edge: on the 800 by 800 body, up is at (0, -420) and right at
// (420, 0).
void MazeSegment::ensureButtons() {
    if (buttonsCreated || !level) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const sf::Vector2f offsets[4] = {
        {0.f, -20.f - h / 2.f}, {0.f, h / 2.f + 20.f}, {w / 2.f + 20.f, 0.f}, {-20.f - w / 2.f, 0.f}};
    const char* labels[4] = {"^", "v", ">", "<"};
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new NetButton(this, i, offsets[i].x, offsets[i].y, 50, 50, level, false);
        buttons[i]->label = labels[i];
    }
    buttonsCreated = true;
}

// Both this hook and reloadTextures call ensureButtons, so whichever runs first with a level
// creates the buttons.
void MazeSegment::storeBaseSize() {
    Segment::storeBaseSize();
    ensureButtons();
}

void MazeSegment::reloadTextures() {
    Segment::reloadTextures();
    ensureButtons();
}

// Covers the body only, centred on position; the arrow buttons lie outside it.
sf::FloatRect MazeSegment::getBodyBounds() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {position.x - w / 2.f, position.y - h / 2.f, w, h};
}

// The grid's corner is the body's top-left plus gridOffset. With the defaults, 20 cells of 35 fill
// 700 units from 50 to 750 inside the 800-wide body.
void MazeSegment::draw(sf::RenderTarget& target) {
    if (!visible) return;
    Segment::draw(target);
    if (!powered()) return; // every square is transparent
    const sf::Vector2f corner =
        drawPosition() - sf::Vector2f(static_cast<float>(width) / 2.f, static_cast<float>(height) / 2.f) +
        gridOffset;
    sf::VertexArray quads(sf::Triangles);
    // Each cell becomes two triangles, (a, b, e) and (a, e, d), so the whole grid goes out in one
    // vertex array.
    auto square = [&](std::int32_t x, std::int32_t y, sf::Color c) {
        const sf::Vector2f a = corner + sf::Vector2f(static_cast<float>(x), static_cast<float>(y)) * cellSize;
        const sf::Vector2f b = a + sf::Vector2f(cellSize, 0.f), d = a + sf::Vector2f(0.f, cellSize);
        const sf::Vector2f e = a + sf::Vector2f(cellSize, cellSize);
        for (const sf::Vector2f& v : {a, b, e, a, e, d}) quads.append(sf::Vertex(v, c));
    };
    for (std::int32_t y = 0; y < gridSize; ++y)
        for (std::int32_t x = 0; x < gridSize; ++x) {
            // The marker is drawn green even on a cell that is walled in the shown layer. Open
            // cells are drawn red, and walls are not drawn.
            if (x == marker.x && y == marker.y)
                square(x, y, sf::Color::Green);
            else if (!isWall(shownLayer, x, y))
                square(x, y, sf::Color(214, 70, 60));
        }
    target.draw(quads);
}

// The state holds the marker cell and the strike count capped at 3; shownLayer is left out.
void MazeSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    // The layer on view is only shown; strikes past the third light
    // nothing more.
    putState(out, marker.x);
    putState(out, marker.y);
    putState(out, std::min<std::uint32_t>(strikes, 3));
}

namespace {
// The interactive flag lets clicks reach onClick, which changes the shown layer.
Segment* makeMaze(Level& level) {
    auto* s = new MazeSegment();
    s->typeCode = kTypeCode;
    s->width = 800;
    s->height = 800;
    s->frameId = 119;
    s->iconId = 119;
    s->interactive = true;
    return finishFactory(s, level);
}
} // namespace

// Registers type code 23 with a single palette entry in the puzzles category.
WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "MazeSegment", .create = makeMaze,
                   .palette = {
                       {.entry = 23, .category = kPalettePuzzles, .row = 0, .icon = 28, .name = "Maze"}});

} // namespace wirl
