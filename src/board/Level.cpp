/*
 * Holds a board's segments and the lists by role (targets, bombs, cables), and drives them each
 * tick. simulate advances the clocks, replays recorded clicks, ends a blast, runs the intro fade,
 * then updates segments and checks for a win or loss; drawBoard draws cables first, then the other
 * segments by layer, then the info bar. start must run after loading: it builds a node-id index
 * only while segments refresh their nodes, then pushes the initial currents. Clicks pass through
 * handleClick, which records them, and the recorder replays them through the same path with the
 * replaying flag set.
 */
#include "Level.h"

#include "Background.h"
#include "BoardHost.h"
#include "IONode.h"
#include "LevelRoles.h"
#include "Segment.h"
#include "SegmentFactory.h"
#include "base/Log.h"
#include "base/TextIds.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <unordered_set>

namespace wirl {

namespace {
bool hasRole(const Segment* s, KindRole role) {
    return SegmentFactory::instance().hasRole(s->typeCode, role);
}
} // namespace

// A line of zero or less marks an error about the whole file, so no line number is printed.
std::string LevelLoadError::message() const {
    // Line 0: the file as a whole (a folder, a file that cannot be read).
    if (line <= 0) return "Level file \"" + file + "\" " + reason;
    return "Level file \"" + file + "\", line " + std::to_string(line) + ": " + reason;
}

// The recorder is created here, so the clocks, simulate and tick can dereference it without
// checking.
Level::Level() : statsRecorder(std::make_unique<ClickRecorder>()) {
    barText.setCharacterSize(36);
}

// The level owns every segment in segments, including the fade overlay added in start.
Level::~Level() {
    for (Segment* s : segments) delete s;
    segments.clear();
}

// Folds the 64-bit tick count into 32 bits by XOR-ing its high and low halves, so both halves
// affect the seed.
std::uint32_t BoardHost::boardSeed() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now) ^
           static_cast<std::uint32_t>(static_cast<std::uint64_t>(now) >> 32);
}

// Tips load only while the list is empty, so attaching again does not duplicate them. Texts the
// host returns empty are skipped, and each tip gets weight 1.
void Level::attach(BoardHost* h) {
    host = h;
    if (!host) return;
    random.seed(host->boardSeed());
    if (const sf::Font* f = host->findFont("anke.otf")) barText.setFont(*f);
    // The bar's tips are about the game itself, in the player's language.
    if (tips.empty())
        for (std::uint32_t id = textid::kTipFirst; id < textid::kTipEnd; ++id)
            if (std::string line = host->text(id); !line.empty()) tips.push_back({std::move(line), 1});
}

std::filesystem::path Level::filePath() const {
    return host ? host->levelPath(fileName) : std::filesystem::path(fileName + ".clvl");
}

// A segment joins at most one role list, checked in the order target, bomb, cable. Node counts go
// into propagation.nodes, and if the id index is live the new nodes are added to it at once.
void Level::addSegment(Segment* s, bool attachIt) {
    if (attachIt) s->setLevel(this);
    segments.push_back(s);
    const KindRole roles = SegmentFactory::instance().roles(s->typeCode);
    if (wirl::hasRole(roles, KindRole::Target))
        targets.push_back(s);
    else if (wirl::hasRole(roles, KindRole::Bomb))
        bombs.push_back(s);
    else if (wirl::hasRole(roles, KindRole::Cable))
        cables.push_back(s);
    // Only what the file keeps counts: a cable's running dots and the
    // helpers a kind adds come and go without moving the file's counter.
    if (s->saveable) s->serial = nextSerial++;
    updateList.push_back(s);
    propagation.nodes += s->nodes.size();
    if (nodeIndexValid_)
        for (IONode* n : s->nodes) indexNode(n);
}

// Removes the segment from every list and clears references to it, but does not delete it; the
// caller does. The node count is clamped so it cannot wrap below zero. A live index is dropped
// rather than edited.
void Level::removeSegment(Segment* s) {
    auto erase = [s](std::vector<Segment*>& v) { v.erase(std::remove(v.begin(), v.end(), s), v.end()); };
    erase(segments);
    erase(bombs);
    erase(targets);
    erase(updateList);
    erase(cables);
    propagation.nodes -= std::min<std::uint64_t>(propagation.nodes, s->nodes.size());
    if (hovered == s) hovered = nullptr, hovering = false;
    if (textSegment == s) textSegment = nullptr;
    if (entryGate == s) entryGate = nullptr;
    if (exitGate == s) exitGate = nullptr;
    if (nodeIndexValid_) dropNodeIndex();
}

// Ids are usually dense (0 to the node count), so the index is a table by
// id; ids far apart go to a hash map instead.
void Level::buildNodeIndex() {
    // A table is used when the highest id is at most 4 × count + 4096. For 1000 nodes, a highest
    // id of 7000 passes (limit 8096) and gives a table of 7001 entries; a highest id of 10000 uses
    // the map.
    nodeIndex_.clear();
    nodeTable_.clear();
    std::size_t count = 0;
    std::uint32_t highest = 0;
    for (Segment* s : segments)
        for (IONode* n : s->nodes) {
            ++count;
            highest = std::max(highest, n->id);
        }
    nodeTableUsed_ = highest <= 4 * count + 4096;
    if (nodeTableUsed_)
        nodeTable_.assign(static_cast<std::size_t>(highest) + 1, nullptr);
    else
        nodeIndex_.reserve(count + 16);
    nodeIndexValid_ = true;
    for (Segment* s : segments)
        for (IONode* n : s->nodes) indexNode(n);
}

// Keeps the first node with an id.
void Level::indexNode(IONode* n) {
    // A table grows when an id is within 2 × size + 4096. For size 100 and id 150 it becomes 201
    // entries, leaving spare room. An id beyond that moves every entry into the map, and the new
    // node is added below.
    if (nodeTableUsed_) {
        if (n->id < nodeTable_.size()) {
            if (!nodeTable_[n->id]) nodeTable_[n->id] = n;
            return;
        }
        if (n->id <= 2 * nodeTable_.size() + 4096) {
            nodeTable_.resize(static_cast<std::size_t>(n->id) + 1 + nodeTable_.size() / 2, nullptr);
            nodeTable_[n->id] = n;
            return;
        }
        // Far beyond the others: move to the map.
        for (std::size_t id = 0; id < nodeTable_.size(); ++id)
            if (nodeTable_[id]) nodeIndex_.emplace(static_cast<std::uint32_t>(id), nodeTable_[id]);
        nodeTable_.clear();
        nodeTable_.shrink_to_fit();
        nodeTableUsed_ = false;
    }
    nodeIndex_.emplace(n->id, n);
}

void Level::dropNodeIndex() {
    nodeIndex_.clear();
    nodeTable_.clear();
    nodeTable_.shrink_to_fit();
    nodeIndexValid_ = false;
}

// Without a valid index this scans in segment order. The first match is returned, the same node
// indexNode keeps.
IONode* Level::findNode(std::uint32_t id) {
    if (nodeIndexValid_) {
        if (nodeTableUsed_) return id < nodeTable_.size() ? nodeTable_[id] : nullptr;
        auto it = nodeIndex_.find(id);
        return it == nodeIndex_.end() ? nullptr : it->second;
    }
    for (Segment* s : segments)
        for (IONode* n : s->nodes)
            if (n->id == id) return n;
    return nullptr;
}

// Compares resting positions, so a blast's drift does not affect snapping. The moving segment's
// own nodes are skipped, and the first free node found in segment order within the radius is
// returned, not the nearest.
IONode* Level::findFreeNodeNear(float radius, bool& found, Segment* moving, IONode* node) {
    found = false;
    if (!moving || !node) return nullptr;
    const sf::Vector2f p = node->restingWorldPosition();
    for (Segment* s : segments) {
        if (s == moving) continue;
        for (IONode* n : s->nodes) {
            const sf::Vector2f q = n->restingWorldPosition();
            const float dx = q.x - p.x, dy = q.y - p.y;
            if (dx * dx + dy * dy < radius * radius && !n->linked) {
                found = true;
                return n;
            }
        }
    }
    return nullptr;
}

void Level::removeUnlinked() {
    // i is not advanced after a removal, because removeSegment shifts the next segment into slot
    // i.
    for (std::size_t i = 0; i < segments.size();) {
        Segment* s = segments[i];
        const bool anyLinked =
            std::any_of(s->nodes.begin(), s->nodes.end(), [](IONode* n) { return n->linked; });
        // Segments without nodes are kept; only ones with nodes of which none are linked go.
        if (!s->nodes.empty() && !anyLinked) {
            removeSegment(s);
            delete s;
        } else {
            ++i;
        }
    }
}

void Level::start() {
    playLog.clear();
    hintsUsed = 0;
    // The id index exists only while refreshNodes runs; dropping it afterwards means later
    // additions and removals need not keep it up to date.
    buildNodeIndex();
    for (Segment* s : segments) s->refreshNodes();
    dropNodeIndex();
    // Cable ends stored without a direction (a hand-written file) take it
    // from what they are joined to, as they would when linked in the game.
    for (std::size_t i = 0; i < cables.size(); ++i) {
        Segment* c = cables[i];
        for (IONode* n : c->nodes)
            if (n->direction == kOpen && n->linked && n->peer) c->onNodeConnected(*n);
    }
    for (std::size_t i = 0; i < segments.size(); ++i) segments[i]->pushCurrents();

    // The backdrop is not in segments, so it is not in the draw list; drawBoard draws it first.
    backdrop = std::make_unique<Background>();
    backdrop->layer = -10000;
    backdrop->setLevel(this);
    fadeOverlay = new Background();
    // The overlay starts clear; the intro fades it from full, and a level
    // entered without an intro (a sub-level) must not stay hidden.
    fadeOverlay->alpha = 0.f;
    addSegment(fadeOverlay, true);

    if (host) {
        clickReward.paid = host->rewardPaid(levelId, 0);
        timeReward.paid = host->rewardPaid(levelId, 1);
    }
    playClock.restart();
    playAccumulated = 0.f;
    // The play clock stays paused until the first counted click restarts it.
    playPaused = true;
    introClock.restart();
    if (host) host->queueWidgetGroupRemoval("createnewlevelUI");
}

// Every clock moves only by the simulated dt.
void Level::advanceClocks(float dt) {
    playClock.advance(dt);
    blastClock.advance(dt);
    introClock.advance(dt);
    hoverClock.advance(dt);
    barTextClock.advance(dt);
    tipIntervalClock.advance(dt);
    tipClock.advance(dt);
    statsRecorder->advance(dt);
}

// The recorder's label is drawn even when board drawing is off.
void Level::tick(float dt) {
    simulate(dt);
    sf::RenderTarget* target = host ? host->drawTarget() : nullptr;
    if (target) {
        if (drawEnabled) drawBoard(*target);
        statsRecorder->drawLabel(*target);
    }
}

void Level::simulate(float dt) {
    advanceClocks(dt);
    // 1. Replay.
    if (statsRecorder->replaying() && statsRecorder->sinceLastReplay.seconds() >= 0.5f)
        statsRecorder->replayNext(*this);
    // 2. Cursor and mode.
    if (host) host->trackCursor();
    const std::uint32_t mode = host ? host->mode() : GameMode::Play;
    // 3. The blast is over: everything snaps back.
    if (blastActive && blastClock.seconds() >= blastDuration && !(host && host->continueRequested())) {
        for (Segment* s : segments) s->exploded = false;
        blastActive = false;
    }
    // 5. Intro, and which modes play.
    bool play = false;
    if (mode == GameMode::Intro) {
        const float t = introClock.seconds();
        // The overlay fades from 255 to 0 over introDuration. With a duration of 2 s, t = 0.5
        // gives 191.25.
        if (fadeOverlay) fadeOverlay->setOpacity(255.f * (1.f - std::min(t / introDuration, 1.f)));
        if (t >= introDuration && host) {
            const std::uint32_t now = host->mode();
            if (now != GameMode::Stretching && now != GameMode::Palette && now != GameMode::EditingText)
                host->setMode(GameMode::Play);
        }
    } else {
        // The comparison with Palette depends on the numeric order of the mode values.
        play = mode <= GameMode::Palette || mode == GameMode::EditingText || mode == GameMode::ViewLocked ||
               mode == GameMode::Recording;
    }
    if (play) {
        // 6. Hover. 7. Clock and counter.
        trackHover();
        levelTime += dt;
        updateCounter += 1;
        // 9. Updates (segments may be added while updating).
        for (std::size_t i = 0; i < updateList.size(); ++i) {
            Segment* s = updateList[i];
            if (s && s->updatesEnabled) s->update(dt);
        }
        // 10. Result.
        checkResult();
    }
    // 12. Bar colour, tips and bar line.
    updateBar(dt);
}

// Cables and invisible segments are left out. When every layer is the same, segment order is kept
// and no sort is done. The list is a reused member buffer, so the reference holds only until the
// next call.
const std::vector<Segment*>& Level::drawList() const {
    std::vector<Segment*>& list = drawList_;
    list.clear();
    std::int32_t low = 0, high = 0;
    for (Segment* s : segments) {
        if (!s || hasRole(s, KindRole::Cable) || !s->visible) continue;
        low = list.empty() ? s->layer : std::min(low, s->layer);
        high = list.empty() ? s->layer : std::max(high, s->layer);
        list.push_back(s);
    }
    if (low == high) return list;
    constexpr std::int64_t kFewLayers = 64;
    // A span of 64 or more layers falls back to a stable sort; a smaller span fits the fixed count
    // array.
    if (static_cast<std::int64_t>(high) - low >= kFewLayers) {
        std::stable_sort(list.begin(), list.end(),
                         [](Segment* a, Segment* b) { return a->layer < b->layer; });
        return list;
    }
    // A handful of layers: a counting sort, stable and without allocating.
    std::array<std::size_t, kFewLayers + 1> start{};
    // Example: layers 2, 0, 2, 1 give the offsets 0, 1, 2 after the prefix sums. The segments go
    // to positions 2, 0, 3, 1, so the two layer-2 segments keep their order.
    for (Segment* s : list) ++start[static_cast<std::size_t>(s->layer - low) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    drawListSorted_.resize(list.size());
    for (Segment* s : list) drawListSorted_[start[static_cast<std::size_t>(s->layer - low)]++] = s;
    // Swapping keeps both buffers allocated for the next frame.
    list.swap(drawListSorted_);
    return list;
}

void Level::drawBoard(sf::RenderTarget& target) {
    if (backdrop) backdrop->draw(target);
    const std::vector<Segment*>& list = drawList();
    // Segments out of view are not drawn (their overlays always are).
    const sf::View& view = target.getView();
    const sf::Vector2f size(std::fabs(view.getSize().x), std::fabs(view.getSize().y));
    const sf::FloatRect seen(view.getCenter() - size / 2.f, size);
    // The seen rectangle is axis-aligned, so culling is only correct for an unrotated view;
    // otherwise everything is drawn.
    const bool cull = view.getRotation() == 0.f; // the view keeps its angle in [0, 360)
    const auto inView = [&](const Segment* s) {
        // Segments not drawn near their body are never culled.
        return !cull || !s->drawnNearBody() || s->drawBounds().intersects(seen);
    };
    cableMarks.clear();
    for (Segment* c : cables)
        if (inView(c)) c->draw(target);
    for (Segment* c : cables) c->drawOverlay(target);
    // The marks collected while cables draw go out in one batch, under the other segments.
    if (!cableMarks.empty()) target.draw(cableMarks.data(), cableMarks.size(), sf::Triangles);
    for (Segment* s : list)
        if (inView(s)) s->draw(target);
    for (Segment* s : list) s->drawOverlay(target);
    drawInfoBar(target);
}

// A triggered bomb takes priority over powered targets. No targets means no win. The loss is
// reported to the host only once, and never in build mode, during a replay or after a win.
void Level::checkResult() {
    const bool build = host && host->buildMode();
    int result = 0; // 1 win, 2 loss
    bool anyTriggered = false;
    bool timedBomb = false;
    for (Segment* b : bombs)
        if (auto* role = dynamic_cast<LevelBomb*>(b); role && role->isTriggered()) {
            anyTriggered = true;
            timedBomb = timedBomb || hasRole(b, KindRole::TimedBomb);
        }
    if (anyTriggered) {
        result = 2;
        if (!build && !statsRecorder->replaying() && !won) {
            if (!failed && host) {
                host->restartEndClock();
                host->attemptLost(*this);
            }
            failed = true;
        }
    } else if (!targets.empty()) {
        bool all = true;
        for (Segment* t : targets) {
            auto* role = dynamic_cast<LevelTarget*>(t);
            if (!role || !role->isPowered()) {
                all = false;
                break;
            }
        }
        // This runs each frame while all targets are powered; onWon's own guards keep the
        // first-win work to one time.
        if (all) {
            result = 1;
            if (!build) onWon();
        }
    }
    // The path is marked and the line set only once per result.
    if (result != 0 && !resultShown) {
        markResultPath(result == 1);
        resultShown = true;
        setBarText(result == 1 ? winLine() : lossLine(timedBomb));
        // The news does not wait for the old line to fade out: it fades in now.
        barShownText = barTargetText;
    }
    // Both lines stay until the next level (or the restart) is there: the
    // player learns what happened while the transition runs. The win's
    // invitation to click goes once the player continued.
    if (resultShown && !failed && (won || result == 1)) setBarText(winLine());
}

// With the click and time bits set and no continue requested, this gives "Level complete.
// Challenges met: clicks, time. Click here to continue.", with any host text replacing each
// fallback.
std::string Level::winLine() const {
    auto say = [this](std::uint32_t id, const char* fallback) {
        const std::string line = host ? host->text(id) : std::string();
        return line.empty() ? std::string(fallback) : line;
    };
    std::string line = say(textid::kLevelComplete, "Level complete.");
    std::string met;
    const struct {
        std::uint32_t bit, id;
        const char* fallback;
    } kinds[] = {{kClickChallengeMet, textid::kChallengeClicks, "clicks"},
                 {kTimeChallengeMet, textid::kChallengeTime, "time"},
                 {kTryChallengeMet, textid::kChallengeAttempts, "attempts"}};
    for (const auto& k : kinds)
        if (challengesMet & k.bit) met += (met.empty() ? " " : ", ") + say(k.id, k.fallback);
    if (!met.empty()) line += " " + say(textid::kChallengesMet, "Challenges met:") + met + ".";
    if (!host || !host->continueRequested())
        line += " " + say(textid::kClickToContinue, "Click here to continue.");
    return line;
}

std::string Level::lossLine(bool timedBomb) const {
    std::string line =
        host ? host->text(timedBomb ? textid::kLossTimedBomb : textid::kLossBomb) : std::string();
    return line.empty() ? std::string("Failure. Click here to restart.") : line;
}

// Walks backwards through feeding segments from every target on a win, or from the triggered bombs
// on a loss; the seen set stops cycles from looping.
void Level::markResultPath(bool win) {
    std::deque<Segment*> queue;
    std::unordered_set<Segment*> seen;
    if (win) {
        for (Segment* t : targets) queue.push_back(t);
    } else {
        for (Segment* b : bombs)
            if (auto* role = dynamic_cast<LevelBomb*>(b); role && role->isTriggered()) queue.push_back(b);
    }
    while (!queue.empty()) {
        Segment* s = queue.front();
        queue.pop_front();
        if (!s || !seen.insert(s).second) continue;
        s->onResultPath = true;
        for (Segment* f : s->getFeedingSegments()) queue.push_back(f);
    }
}

// Does nothing during a replay or after a failure. The host calls, achievements and challenge
// checks happen only on the first win; the win animations start again on every call.
void Level::onWon() {
    if (statsRecorder->replaying() || failed) return;
    if (!won) {
        for (Segment* s : segments)
            if (hasRole(s, KindRole::Lock) && host) {
                host->setAchievement("FirstLockLevel");
                host->storeStats();
            }
        if (host) {
            host->levelWon(*this);
            challengeRecord = host->challengeRecord(levelId);
            challengesMet = 0;
            // A win the hints led to meets no challenge.
            if (hintsUsed == 0) {
                // challengeRecord[1] is compared with the attempt limit; hints used in the level
                // skip all three challenges.
                if (challengeRecord[1] <= attemptLimit) {
                    host->challengeMet(levelId, 0);
                    challengesMet |= kTryChallengeMet;
                }
                if (playTime() <= timeLimit) {
                    host->challengeMet(levelId, 1);
                    challengesMet |= kTimeChallengeMet;
                }
                if (clicks <= clickLimit) {
                    host->challengeMet(levelId, 2);
                    challengesMet |= kClickChallengeMet;
                }
            }
        }
    }
    won = true;
    for (Segment* t : targets)
        if (auto* role = dynamic_cast<LevelTarget*>(t)) role->startWinAnimation();
}

// Play time is measured from the first click, not from the level start.
void Level::countClick() {
    if (host) host->setAchievement("FirstLevel");
    if (clicks < 1) {
        playClock.restart();
        playAccumulated = 0.f;
        playPaused = false;
        if (!statsRecorder->replaying() && host) host->attemptStarted(levelId);
    }
    clicks += 1;
}

// A press reaches only kinds that fire on press; a release reaches every segment under it until
// one consumes the click. Click-anywhere segments count as hit only when onClick does not miss.
// Later segments in the list override earlier ones, so the last hit is returned.
Segment* Level::handleClick(float x, float y, std::int32_t action, bool& hit, bool replaying) {
    hit = false;
    if (!replaying) {
        // While the recorder replays or waits for "Continue" the player's
        // clicks do nothing.
        if (statsRecorder->busy()) return nullptr;
        if (host && host->mode() == GameMode::Recording) statsRecorder->record(x, y, action);
        if ((action == 0 || action == 1) && !(host && host->buildMode()) && !won && !failed)
            playLog.push_back({levelTime, x, y, action == 0});
    }
    Segment* clicked = nullptr;
    const bool release = action == 1;
    // Segments may add or remove others while handling a click; walk a copy.
    const std::vector<Segment*> list = segments;
    for (Segment* s : list) {
        if (!s->visible) continue;
        const sf::FloatRect b = s->getBodyBounds();
        const bool inside = x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
        if (!inside && !s->clickAnywhere) continue;
        if ((release && !clickConsumed) || (action == 0 && hasRole(s, KindRole::FiresOnPress))) {
            const std::int32_t r = s->onClick(x, y);
            // The level may have changed under this call, so the loop stops at once.
            if (r == ClickResult::LevelChanged) return nullptr;
            if (r != ClickResult::Missed) {
                hit = true;
                clicked = s;
            }
            if (r == ClickResult::Consumed) clickConsumed = true;
        }
        if (!s->clickAnywhere && inside) {
            hit = true;
            clicked = s;
        }
    }
    // Every segment gets the release, even those not under the pointer.
    if (release) {
        for (Segment* s : segments) s->onRelease();
        clickConsumed = false;
        if (!hit && host) host->playClickSound();
    }
    return clicked;
}

// Returns the first segment in list order whose body contains the point (half-open bounds),
// including invisible ones.
Segment* Level::segmentAt(float x, float y, bool& found) {
    for (Segment* s : segments) {
        const sf::FloatRect b = s->getBodyBounds();
        if (x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height) {
            found = true;
            return s;
        }
    }
    found = false;
    return nullptr;
}

void Level::notifyModeChange(std::int32_t newMode, std::int32_t oldMode) {
    if (newMode == GameMode::Play && oldMode == GameMode::Intro)
        for (Segment* t : targets)
            if (auto* role = dynamic_cast<LevelTarget*>(t)) role->startStartAnimation();
}

// In build mode nothing blows up. Every segment is pushed from the bomb's position, or from the
// origin if there is no bomb, and the bomb itself is then marked as not exploded.
void Level::explode(Segment* bomb) {
    if (host && host->buildMode()) return;
    blastClock.restart();
    blastActive = true;
    const sf::Vector2f centre = bomb ? bomb->position : sf::Vector2f();
    for (Segment* s : segments) s->blowAway(centre, 2000.f);
    if (bomb) bomb->exploded = false;
}

bool Level::anyDisruptorActive() {
    for (Segment* s : segments) {
        if (!hasRole(s, KindRole::RadioDisruptor)) continue;
        for (IONode* n : s->nodes)
            if (n->direction == kInput && n->current != 0) return true;
    }
    return false;
}

// Receivers get the highest of the value and every radio's inputs, or 0 while a disruptor is
// powered. For a value of 0 and radio inputs 3 and 5, receivers get 5.
void Level::updateFixedRadios(IONode* changedNode, std::uint32_t value) {
    (void)changedNode;
    std::int32_t v = static_cast<std::int32_t>(value);
    for (Segment* s : segments) {
        if (!hasRole(s, KindRole::Radio)) continue;
        for (IONode* n : s->nodes)
            if (n->direction == kInput) v = std::max(v, static_cast<std::int32_t>(n->current));
    }
    const bool disrupted = anyDisruptorActive();
    for (Segment* s : segments)
        if (hasRole(s, KindRole::RadioReceiver))
            if (auto* r = dynamic_cast<RadioRole*>(s))
                r->setOutput(disrupted ? 0u : static_cast<std::uint32_t>(v));
}

// A receiver outputs 1 when any sender shares its channel code, otherwise 0; duplicate senders set
// 1 more than once.
void Level::updateDynamicRadios() {
    std::vector<std::int32_t> codes;
    for (Segment* s : segments)
        if (hasRole(s, KindRole::ChannelSender))
            if (auto* r = dynamic_cast<RadioRole*>(s)) codes.push_back(r->channelCode());
    for (Segment* s : segments) {
        if (!hasRole(s, KindRole::ChannelReceiver)) continue;
        auto* r = dynamic_cast<RadioRole*>(s);
        if (!r) continue;
        bool any = false;
        for (std::int32_t c : codes)
            if (c == r->channelCode()) {
                r->setOutput(1);
                any = true;
            }
        if (!any) r->setOutput(0);
    }
}

// Values are stored, then passed to the entry gate only if one exists and has the entry role.
void Level::setSubLevelData(const SubLevelData& data) {
    subLevelInputs = data.inputs;
    subLevelOutputs = data.outputs;
    subLevelSerial = data.serial;
    if (auto* gate = dynamic_cast<SubLevelEntryRole*>(entryGate))
        gate->applyParentValues(subLevelInputs, subLevelOutputs, subLevelSerial);
}

// Replays one click with the replaying flag set, which skips the busy check and recording. A click
// with a pause mark stops the replay there and asks the host to show a continue prompt; running
// out of clicks ends the replay.
void ClickRecorder::replayNext(Level& level) {
    if (replayIndex >= clicks.size()) {
        state = 0;
        return;
    }
    const Click c = clicks[replayIndex++];
    sinceLastReplay.restart();
    bool hit = false;
    level.handleClick(c.x, c.y, c.action, hit, true);
    if (c.pauseMark) {
        state = 2;
        if (level.host) level.host->showReplayContinue();
    } else if (replayIndex >= clicks.size()) {
        state = 0;
    }
}

} // namespace wirl
