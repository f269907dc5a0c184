// Build mode's direct editing: pieces dragged, turned, picked out in a
// selection, copied and pasted, and cables laid by dragging from node to
// node.
#include "app/GameInstance.h"
#include "base/Ids.h"
#include "board/Background.h"
#include "board/Cable.h"
#include "board/IONode.h"
#include "board/Level.h"
#include "board/LevelFileCodes.h"
#include "board/Segment.h"
#include "board/SegmentFactory.h"
#include "ui/SegmentSelectorWidget.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace wirl {

namespace {

// A bend's ends lie this far from its corner (a quarter circle in a
// 100 x 100 square): two runs that meet at a right angle need this much
// room on each side.
constexpr float kBendReach = 96.8f;
// How near a press must come to a node to take it.
constexpr float kNodeReach = 14.f;
// How far the pointer goes before a press on a piece becomes a drag.
constexpr float kDragStart = 6.f;

bool onBoard(const Level& level, const Segment* s) {
    return std::find(level.segments.begin(), level.segments.end(), s) != level.segments.end();
}

float snapTo(float v, float step) {
    return step > 0.f ? std::round(v / step) * step : v;
}

sf::Vector2f centreOf(const std::vector<Segment*>& pieces) {
    float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
    for (const Segment* s : pieces) {
        const sf::FloatRect g = s->geometricBounds();
        l = std::min(l, g.left), t = std::min(t, g.top);
        r = std::max(r, g.left + g.width), b = std::max(b, g.top + g.height);
    }
    return pieces.empty() ? sf::Vector2f() : sf::Vector2f((l + r) / 2.f, (t + b) / 2.f);
}

IONode* otherEnd(const Cable& cable, const IONode* end) {
    return end == cable.endA ? cable.endB : cable.endA;
}

// The cables that run on from a piece's node, up to the node they end at
// (a piece's, or a free cable end: then null).
struct CableRun {
    IONode* start = nullptr;
    std::vector<Cable*> cables;
    IONode* far = nullptr;
    sf::Vector2f farPoint;
};

CableRun followRun(IONode* start) {
    CableRun run;
    run.start = start;
    IONode* at = start->peer;
    while (at && at->owner && Cable::isCable(at->owner)) {
        auto* cable = static_cast<Cable*>(at->owner);
        if (std::find(run.cables.begin(), run.cables.end(), cable) != run.cables.end()) break;
        run.cables.push_back(cable);
        IONode* other = otherEnd(*cable, at);
        if (!other) break;
        run.farPoint = other->restingWorldPosition();
        if (!other->linked || !other->peer) {
            run.far = nullptr;
            return run;
        }
        run.far = other->peer;
        at = other->peer;
    }
    return run;
}

// Joins two nodes both ways; a cable's node is joined first, so its
// direction comes from the other.
void join(IONode* cableNode, IONode* other) {
    if (!cableNode || !other) return;
    cableNode->link(*other);
    other->link(*cableNode);
}

// The record lines of a piece ("CODE value"): the code, or -1.
int lineCode(const std::string& line) {
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) return -1;
    return std::atoi(line.c_str());
}

} // namespace

Segment* GameInstance::pieceAt(sf::Vector2f world) const {
    if (!level) return nullptr;
    Segment* cable = nullptr;
    for (auto it = level->segments.rbegin(); it != level->segments.rend(); ++it) {
        Segment* s = *it;
        if (!s->visible || s == heldSegment || s == level->fadeOverlay || dynamic_cast<Background*>(s) ||
            dynamic_cast<SegmentSelectorWidget*>(s) || s->clickAnywhere)
            continue;
        if (!s->geometricBounds().contains(world)) continue;
        Segment* piece = deletableSegment(s);
        if (!piece || !piece->saveable) continue;
        if (!Cable::isCable(piece)) return piece;
        if (!cable) cable = piece;
    }
    return cable;
}

IONode* GameInstance::freeNodeAt(sf::Vector2f world) const {
    if (!level) return nullptr;
    IONode* best = nullptr;
    float bestDistance = kNodeReach * kNodeReach;
    for (Segment* s : level->segments) {
        if (!s->visible || !s->saveable || s == heldSegment) continue;
        for (IONode* n : s->nodes) {
            if (n->linked) continue;
            const sf::Vector2f p = n->restingWorldPosition();
            const float d = (p.x - world.x) * (p.x - world.x) + (p.y - world.y) * (p.y - world.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = n;
            }
        }
    }
    return best;
}

void GameInstance::layCable(sf::Vector2f from, sf::Vector2f to, IONode* fromNode, IONode* toNode) {
    if (!level) return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The cables from `from` to `to`, each with the end toward `from` first.
    std::vector<std::pair<IONode*, IONode*>> ends;
    auto straight = [&](sf::Vector2f a, sf::Vector2f b) {
        // A level file keeps whole units: the ends are rounded, and the
        // length made even so the centre is whole too.
        a = {std::round(a.x), std::round(a.y)};
        b = {std::round(b.x), std::round(b.y)};
        const bool across = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
        float length = across ? std::fabs(b.x - a.x) : std::fabs(b.y - a.y);
        if (length < 1.f) return;
        if (static_cast<long>(length) % 2 != 0) length += 1.f;
        const bool forward = across ? b.x > a.x : b.y > a.y;
        const float low = across ? (forward ? a.x : a.x - length) : (forward ? a.y : a.y - length);
        auto* c = dynamic_cast<Cable*>(SegmentFactory::instance().create(Cable::kStraightCode, *level));
        if (!c) return;
        c->rotation = across ? 0 : 1;
        if (across) {
            c->setPosition(low + length / 2.f, a.y);
            c->stretch(low, a.y, low + length, a.y);
        } else {
            c->setPosition(a.x, low + length / 2.f);
            c->stretch(a.x, low, a.x, low + length);
        }
        c->homePosition = c->position;
        c->reloadTextures();
        // endA lies to the left (or above).
        ends.push_back(forward ? std::make_pair(c->endA, c->endB) : std::make_pair(c->endB, c->endA));
    };
    if (std::fabs(dx) >= kBendReach && std::fabs(dy) >= kBendReach) {
        // Across, a bend, then down (or up) to the far node.
        const float sx = dx > 0.f ? 1.f : -1.f, sy = dy > 0.f ? 1.f : -1.f;
        auto* bend = dynamic_cast<Cable*>(SegmentFactory::instance().create(Cable::kStraightCode, *level));
        if (!bend) return;
        bend->setCableType(1);
        // The turn whose ends face back along the run across and on toward
        // the far node.
        IONode *across = nullptr, *down = nullptr;
        for (int turn = 0; turn < 4 && !across; ++turn) {
            bend->rotation = turn;
            const float angle = static_cast<float>(turn) * 90.f;
            const sf::Vector2f a = rotateOffset(bend->endA->offset, angle);
            const sf::Vector2f b = rotateOffset(bend->endB->offset, angle);
            // An end on the square's side faces out of that side.
            auto facing = [](sf::Vector2f p) {
                return std::fabs(p.x) > std::fabs(p.y) ? sf::Vector2f(p.x > 0 ? 1.f : -1.f, 0.f)
                                                       : sf::Vector2f(0.f, p.y > 0 ? 1.f : -1.f);
            };
            const sf::Vector2f back(-sx, 0.f), on(0.f, sy);
            if (facing(a) == back && facing(b) == on) across = bend->endA, down = bend->endB;
            if (facing(b) == back && facing(a) == on) across = bend->endB, down = bend->endA;
        }
        if (!across || !down) return;
        const float angle = static_cast<float>(bend->rotation) * 90.f;
        const sf::Vector2f acrossAt = rotateOffset(across->offset, angle);
        const sf::Vector2f downAt = rotateOffset(down->offset, angle);
        bend->setPosition(std::round(to.x - downAt.x), std::round(from.y - acrossAt.y));
        bend->reloadTextures();
        straight(from, bend->position + acrossAt);
        ends.emplace_back(across, down);
        straight(bend->position + downAt, to);
    } else {
        // Nearly in line: one straight run along the longer way.
        if (std::fabs(dx) >= std::fabs(dy))
            straight(from, {to.x, from.y});
        else
            straight(from, {from.x, to.y});
    }
    if (ends.empty()) return;
    // Joined from the end the current comes in at, so each cable takes its
    // direction from the one before it.
    const bool fromFar =
        (toNode && toNode->direction == kOutput) || (fromNode && fromNode->direction == kInput);
    if (!fromFar) {
        join(ends.front().first, fromNode);
        for (std::size_t k = 1; k < ends.size(); ++k) join(ends[k].first, ends[k - 1].second);
        join(ends.back().second, toNode);
    } else {
        join(ends.back().second, toNode);
        for (std::size_t k = ends.size() - 1; k > 0; --k) join(ends[k - 1].second, ends[k].first);
        join(ends.front().first, fromNode);
    }
    level->markEdited();
}

namespace {

// What a move or a turn does to each piece that goes along.
template <typename Change>
void changePieces(GameInstance& game, const std::vector<Segment*>& pieces, Change change) {
    Level& level = *game.level;
    std::set<Segment*> going(pieces.begin(), pieces.end());
    // Runs of cables from the pieces: between two pieces that go, the run
    // goes too; to a piece that stays it is laid again.
    std::vector<CableRun> relaid;
    std::set<Segment*> along;
    std::set<Cable*> dropped;
    for (Segment* s : pieces) {
        if (Cable::isCable(s)) continue;
        for (IONode* n : s->nodes) {
            if (!n->linked || !n->peer || !n->peer->owner || !Cable::isCable(n->peer->owner)) continue;
            CableRun run = followRun(n);
            const bool bothGo = run.far && run.far->owner && going.count(run.far->owner) != 0;
            if (bothGo) {
                along.insert(run.cables.begin(), run.cables.end());
                continue;
            }
            if (std::any_of(run.cables.begin(), run.cables.end(),
                            [&](Cable* c) { return dropped.count(c) != 0; }))
                continue;
            dropped.insert(run.cables.begin(), run.cables.end());
            relaid.push_back(std::move(run));
        }
    }
    for (Segment* s : pieces)
        if (!dropped.count(dynamic_cast<Cable*>(s))) along.insert(s);
    for (Segment* s : along) {
        if (dropped.count(dynamic_cast<Cable*>(s))) continue;
        change(*s);
        s->homePosition = s->position;
        s->relayoutNodes();
        s->reloadTextures();
    }
    for (CableRun& run : relaid) {
        for (Cable* c : run.cables)
            if (onBoard(level, c)) game.deleteSegment(c);
        const sf::Vector2f start = run.start->restingWorldPosition();
        game.layCable(run.far ? run.far->restingWorldPosition() : run.farPoint, start, run.far, run.start);
    }
    level.markEdited();
}

} // namespace

void GameInstance::movePieces(const std::vector<Segment*>& pieces, sf::Vector2f delta) {
    if (!level || pieces.empty() || (delta.x == 0.f && delta.y == 0.f)) return;
    changePieces(*this, pieces,
                 [delta](Segment& s) { s.setPosition(s.position.x + delta.x, s.position.y + delta.y); });
}

void GameInstance::turnPieces(const std::vector<Segment*>& pieces) {
    if (!level || pieces.empty()) return;
    // One piece turns where it stands; more about their middle, on the grid.
    sf::Vector2f centre = pieces.size() == 1 ? pieces.front()->position : centreOf(pieces);
    if (pieces.size() > 1) centre = {snapTo(centre.x, gridStep), snapTo(centre.y, gridStep)};
    changePieces(*this, pieces, [centre](Segment& s) {
        const sf::Vector2f to = centre + rotateOffset(s.position - centre, 90.f);
        s.setPosition(to.x, to.y);
        s.rotation = (s.rotation + 1) % 4;
    });
}

void GameInstance::deletePieces(const std::vector<Segment*>& pieces) {
    if (!level) return;
    for (Segment* s : pieces)
        if (onBoard(*level, s)) deleteSegment(s);
    selection.clear();
}

void GameInstance::pruneSelection() {
    if (!level) {
        selection.clear();
        return;
    }
    selection.erase(std::remove_if(selection.begin(), selection.end(),
                                   [this](Segment* s) { return !onBoard(*level, s); }),
                    selection.end());
}

// ------------------------------------------------------------ the clipboard

void GameInstance::copySelection() {
    pruneSelection();
    if (selection.empty()) return;
    // In the order of the board, so a paste lays them as they were.
    std::string text;
    std::vector<Segment*> picked;
    for (Segment* s : level->segments)
        if (s->saveable && s->typeCode != 0 &&
            std::find(selection.begin(), selection.end(), s) != selection.end()) {
            text += s->serialize();
            text += "\n";
            picked.push_back(s);
        }
    clipboard_ = std::move(text);
    clipboardCentre_ = centreOf(picked);
}

void GameInstance::cutSelection() {
    copySelection();
    deletePieces(selection);
}

bool GameInstance::pasteClipboard(sf::Vector2f at, bool follow) {
    if (!level || clipboard_.empty() || !buildModeFlag) return false;
    const sf::Vector2f shift(snapTo(at.x - clipboardCentre_.x, gridStep),
                             snapTo(at.y - clipboardCentre_.y, gridStep));
    // The node ids of the copy; a link to any other node is dropped.
    std::set<long long> copied;
    {
        std::istringstream in(clipboard_);
        for (std::string line; std::getline(in, line);)
            if (lineCode(line) == kRecNodeId) copied.insert(std::atoll(line.c_str() + 4));
    }
    std::map<long long, std::uint32_t> newId;
    std::uint32_t next = level->nextNodeId;
    for (long long id : copied) newId[id] = next++;
    std::string pasted;
    bool inKind = false;
    bool dropLink = false;
    std::istringstream in(clipboard_);
    for (std::string line; std::getline(in, line);) {
        const int code = inKind ? -1 : lineCode(line);
        if (line == "116") inKind = true;
        if (line == "117") inKind = false;
        const std::string value = line.size() > 4 ? line.substr(4) : std::string();
        switch (code) {
        case kRecX:
            line = "105 " + std::to_string(std::lround(std::atof(value.c_str()) + shift.x));
            break;
        case kRecY:
            line = "106 " + std::to_string(std::lround(std::atof(value.c_str()) + shift.y));
            break;
        case kRecNodeId:
            line = "110 " + std::to_string(newId[std::atoll(value.c_str())]);
            break;
        case kRecNodeLinked:
            // The peer comes after this line: decided there.
            dropLink = false;
            break;
        case kRecNodePeer: {
            const long long peer = std::atoll(value.c_str());
            const auto found = newId.find(peer);
            if (found == newId.end()) {
                dropLink = true;
                line = "113 -1";
            } else {
                line = "113 " + std::to_string(found->second);
            }
            break;
        }
        default:
            break;
        }
        pasted += line;
        pasted += "\n";
        if (dropLink) {
            // The linked line was written before its peer: set it right.
            const std::size_t at112 = pasted.rfind("\n112 1\n");
            if (at112 != std::string::npos) pasted.replace(at112, 7, "\n112 0\n");
            dropLink = false;
        }
    }
    std::string text = level->serializeLevel();
    // The counter gives the pasted nodes their ids: none is used again.
    const std::string counter =
        "\n" + std::to_string(kRecNextNodeId) + " " + std::to_string(level->nextNodeId) + "\n";
    const std::size_t at3 = text.find(counter);
    if (at3 != std::string::npos)
        text.replace(at3, counter.size(),
                     "\n" + std::to_string(kRecNextNodeId) + " " + std::to_string(next) + "\n");
    std::size_t before = 0;
    for (Segment* s : level->segments)
        if (s->saveable && s->typeCode != 0) ++before;
    text += pasted;
    if (!restoreBoard(text, true)) return false;
    std::size_t index = 0;
    for (Segment* s : level->segments) {
        if (!s->saveable || s->typeCode == 0) continue;
        if (index++ >= before) selection.push_back(s);
    }
    placingPaste_ = follow && !selection.empty();
    pasteAnchor_ = at;
    dragMoved_ = {0.f, 0.f};
    return true;
}

void GameInstance::duplicateSelection() {
    pruneSelection();
    if (selection.empty()) return;
    // The copy lands a little below and to the right; the clipboard stays.
    const std::string kept = clipboard_;
    const sf::Vector2f keptCentre = clipboardCentre_;
    copySelection();
    pasteClipboard(clipboardCentre_ + sf::Vector2f(4.f * gridStep, 4.f * gridStep), false);
    clipboard_ = kept;
    clipboardCentre_ = keptCentre;
}

// ------------------------------------------------------------ presses and drags

bool GameInstance::boardPress(sf::Vector2f world) {
    press_ = Press::None;
    dragging_ = false;
    pressWorld_ = world;
    if (placingPaste_) return true;
    if (IONode* n = freeNodeAt(world)) {
        // A press on a node draws a cable; the piece under it is not clicked.
        press_ = Press::Cable;
        pressNode_ = n;
        return true;
    }
    if (shiftHeld_) {
        press_ = Press::Rectangle;
        return true;
    }
    Segment* piece = pieceAt(world);
    if (piece && !Cable::isCable(piece)) {
        press_ = Press::Piece;
        pressPiece_ = piece;
        return true;
    }
    return false;
}

bool GameInstance::boardRelease(sf::Vector2f world) {
    const Press was = press_;
    press_ = Press::None;
    if (placingPaste_) {
        // The pasted pieces are set down where they are.
        placingPaste_ = false;
        playSound(Sound::ResponsiveClick);
        return true;
    }
    switch (was) {
    case Press::Cable: {
        IONode* start = pressNode_;
        pressNode_ = nullptr;
        IONode* end = freeNodeAt(world);
        if (!start || !end || end == start || end->owner == start->owner || !onBoard(*level, start->owner))
            return true;
        if (start->direction != kOpen && start->direction == end->direction) return true;
        layCable(start->restingWorldPosition(), end->restingWorldPosition(), start, end);
        playSound(Sound::ResponsiveClick);
        return true;
    }
    case Press::Rectangle: {
        const float w = std::fabs(world.x - pressWorld_.x), h = std::fabs(world.y - pressWorld_.y);
        if (w < kDragStart && h < kDragStart) {
            // Shift+click: one piece in or out.
            if (Segment* piece = pieceAt(world)) {
                const auto found = std::find(selection.begin(), selection.end(), piece);
                if (found == selection.end())
                    selection.push_back(piece);
                else
                    selection.erase(found);
            }
            return true;
        }
        const sf::FloatRect box(std::min(world.x, pressWorld_.x), std::min(world.y, pressWorld_.y), w, h);
        for (Segment* s : level->segments) {
            if (!s->saveable || s->typeCode == 0 || !s->visible) continue;
            const sf::FloatRect g = s->geometricBounds();
            if (!box.contains(g.left + g.width / 2.f, g.top + g.height / 2.f)) continue;
            if (std::find(selection.begin(), selection.end(), s) == selection.end()) selection.push_back(s);
        }
        return true;
    }
    case Press::Piece: {
        if (!dragging_) return false;
        dragging_ = false;
        // The drag moved the pieces by hand; the move is made again as one
        // edit, cables and all.
        const sf::Vector2f moved = dragMoved_;
        for (Segment* s : dragged_)
            if (onBoard(*level, s)) s->setPosition(s->position.x - moved.x, s->position.y - moved.y);
        std::vector<Segment*> pieces;
        for (Segment* s : dragged_)
            if (onBoard(*level, s)) pieces.push_back(s);
        dragged_.clear();
        movePieces(pieces, moved);
        playSound(Sound::ResponsiveClick);
        return true;
    }
    case Press::None:
        break;
    }
    return false;
}

void GameInstance::cancelPress() {
    if (dragging_ && level)
        for (Segment* s : dragged_)
            if (onBoard(*level, s))
                s->setPosition(s->position.x - dragMoved_.x, s->position.y - dragMoved_.y);
    dragged_.clear();
    dragging_ = false;
    press_ = Press::None;
    pressNode_ = nullptr;
    pressPiece_ = nullptr;
}

void GameInstance::followDrag() {
    if (!level || !buildModeFlag) return;
    const sf::Vector2f m = mouseWorld();
    if (placingPaste_) {
        pruneSelection();
        const sf::Vector2f want(snapTo(m.x - pasteAnchor_.x, gridStep),
                                snapTo(m.y - pasteAnchor_.y, gridStep));
        const sf::Vector2f step = want - dragMoved_;
        if (step.x != 0.f || step.y != 0.f) {
            for (Segment* s : selection) {
                s->setPosition(s->position.x + step.x, s->position.y + step.y);
                s->reloadTextures();
            }
            dragMoved_ = want;
        }
        return;
    }
    if (press_ != Press::Piece || !pressPiece_ || !onBoard(*level, pressPiece_)) return;
    if (!dragging_) {
        const sf::Vector2f d = m - pressWorld_;
        if (std::fabs(d.x) < kDragStart && std::fabs(d.y) < kDragStart) return;
        dragging_ = true;
        dragMoved_ = {0.f, 0.f};
        pruneSelection();
        // A piece of the selection takes the selection along.
        if (std::find(selection.begin(), selection.end(), pressPiece_) != selection.end())
            dragged_ = selection;
        else
            dragged_ = {pressPiece_};
    }
    const sf::Vector2f want(snapTo(m.x - pressWorld_.x, gridStep), snapTo(m.y - pressWorld_.y, gridStep));
    const sf::Vector2f step = want - dragMoved_;
    if (step.x == 0.f && step.y == 0.f) return;
    for (Segment* s : dragged_) {
        if (!onBoard(*level, s)) continue;
        s->setPosition(s->position.x + step.x, s->position.y + step.y);
    }
    dragMoved_ = want;
}

void GameInstance::drawSelection(sf::RenderTarget& target) {
    if (!level || !buildModeFlag) return;
    pruneSelection();
    const float zoom = camera.view.getSize().x / std::max(1.f, static_cast<float>(target.getSize().x));
    const float thickness = std::max(2.f, 3.f * zoom);
    for (Segment* s : selection) {
        const sf::FloatRect g = s->geometricBounds();
        const float pad = 4.f * zoom;
        sf::RectangleShape frame({g.width + 2.f * pad, g.height + 2.f * pad});
        frame.setPosition(g.left - pad, g.top - pad);
        frame.setFillColor(sf::Color(40, 140, 255, 40));
        frame.setOutlineColor(sf::Color(20, 110, 255, 230));
        frame.setOutlineThickness(thickness);
        target.draw(frame);
    }
    const sf::Vector2f m = mouseWorld();
    if (press_ == Press::Rectangle) {
        sf::RectangleShape box({std::fabs(m.x - pressWorld_.x), std::fabs(m.y - pressWorld_.y)});
        box.setPosition(std::min(m.x, pressWorld_.x), std::min(m.y, pressWorld_.y));
        box.setFillColor(sf::Color(40, 140, 255, 30));
        box.setOutlineColor(sf::Color(20, 110, 255, 200));
        box.setOutlineThickness(thickness * 0.7f);
        target.draw(box);
    } else if (press_ == Press::Cable && pressNode_) {
        // Where the cable will run: a line from the node to the pointer.
        const sf::Vector2f a = pressNode_->restingWorldPosition();
        const sf::Vector2f d = m - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length < 1.f) return;
        sf::RectangleShape line({length, thickness * 2.f});
        line.setOrigin(0.f, thickness);
        line.setPosition(a);
        line.setRotation(std::atan2(d.y, d.x) * 180.f / 3.14159265f);
        line.setFillColor(sf::Color(20, 110, 255, 200));
        target.draw(line);
        IONode* end = freeNodeAt(m);
        sf::RectangleShape dot({16.f * zoom, 16.f * zoom});
        dot.setOrigin(8.f * zoom, 8.f * zoom);
        dot.setPosition(end ? end->restingWorldPosition() : m);
        dot.setFillColor(end ? sf::Color(30, 200, 90, 230) : sf::Color(20, 110, 255, 200));
        target.draw(dot);
    }
}

} // namespace wirl
