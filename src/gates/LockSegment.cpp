/*
 * Models a combination lock whose window of the most recent input patterns must equal a stored
 * sequence of patterns. Each input change samples the three inputs and, when the pattern differs
 * from the newest one, shifts it into `entered`, dropping the oldest; the output is 1 exactly
 * while `entered` equals `solution`. Within one level update the first evaluation snapshots the
 * state and later ones restore it, so repeated evaluations give one result. Alongside this, a
 * demonstration lights each step in turn and then blinks, build-mode clicks and the two buttons
 * edit the sequence, and the combination is saved as numbered key lines.
 */
#include "LockSegment.h"

#include "base/TextFile.h"
#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <algorithm>
#include <cmath>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 17;
} // namespace

LockSegment::LockSegment() {
    // The default combination has four steps; setCombination also sizes `entered` to match,
    // filling it with all-off patterns.
    setCombination({{1, 0, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
}

LockSegment::~LockSegment() {
    // The level owns the buttons; leave them without an owner.
    if (addButton) addButton->detach();
    if (removeButton) removeButton->detach();
}

// Clears whichever pointer names `button`, so later visibility changes and the destructor skip it.
void LockSegment::forgetButton(NetButton& button) {
    if (&button == addButton) addButton = nullptr;
    if (&button == removeButton) removeButton = nullptr;
}

bool LockSegment::inBuildMode() const {
    BoardHost* h = host();
    return h && h->buildMode();
}

// resize keeps the oldest entries when the sequence grows and pads with all-off patterns; when it
// shrinks, the newest entries are cut. `length` mirrors the size.
void LockSegment::setCombination(const std::vector<LockPattern>& patterns) {
    solution = patterns;
    length = static_cast<std::uint32_t>(solution.size());
    entered.resize(length, LockPattern{0, 0, 0});
    // An edit between two evaluations of one update must not be undone by
    // the snapshot taken before it: the next evaluation starts afresh.
    evalStamp = -1;
}

// Tries the longest overlap first and stops at the first match. For example, with entered [A,B,C]
// and solution [B,C,D], k=3 compares A,B,C against B,C,D and fails; k=2 compares B,C against B,C
// and returns 2.
int LockSegment::progress() const {
    const std::size_t most = std::min(entered.size(), solution.size());
    for (std::size_t k = most; k > 0; --k)
        if (std::equal(entered.end() - static_cast<std::ptrdiff_t>(k), entered.end(), solution.begin()))
            return static_cast<int>(k);
    return 0;
}

// The three inputs sit on the left at -h/4, 0 and h/4 (for the factory height of 400: -100, 0 and
// 100), which is level with lightOffset's rows. The output sits at the middle of the right edge.
void LockSegment::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = -w / 2.f + nodeSize / 2.f, right = w / 2.f - nodeSize / 2.f;
    addNode(3, right, 0.f, kOutput);
    addNode(0, left, -h / 4.f, kInput);
    addNode(1, left, 0.f, kInput);
    addNode(2, left, h / 4.f, kInput);
    // Starts the demonstration at step 0 so the lights show the first step at once.
    runDemonstration(0.f, true);
}

void LockSegment::onInputChanged(IONode& node) {
    (void)node;
    // Without a level, every call counts as the first of its update and takes a new snapshot.
    const bool firstThisUpdate = !level || evalStamp != static_cast<std::int32_t>(level->updateCounter);
    if (firstThisUpdate) {
        currentSnapshot = current;
        enteredSnapshot = entered;
        solutionSnapshot = solution;
        lengthSnapshot = length;
        enteredChanged = false;
    } else {
        // A second evaluation in the same update starts again from the snapshot, so the shift
        // below happens at most once per update, whatever the number of evaluations.
        current = currentSnapshot;
        entered = enteredSnapshot;
        solution = solutionSnapshot;
        length = lengthSnapshot;
    }
    LockPattern p{};
    for (std::uint32_t k = 0; k < 3; ++k) {
        const IONode* in = nodeByIndex(k);
        // A missing node or any nonzero current reads as 0 or 1, so every pattern holds only 0s
        // and 1s.
        p[k] = (in && in->current != 0) ? 1 : 0;
    }
    current = p;
    // Only a pattern that differs from the newest entry is shifted in. Holding the inputs steady
    // therefore never fills the window with repeats; an empty solution shifts nothing.
    if (!entered.empty() && !solution.empty() && p != entered.back()) {
        entered.erase(entered.begin());
        entered.push_back(p);
        enteredChanged = true;
    }
    solved = entered == solution;
    const std::uint32_t out = solved ? 1u : 0u;
    // Each output node is set only when its value differs, so an unchanged result triggers no
    // further propagation.
    for (IONode* n : nodes)
        if (n->direction == kOutput && n->current != out) n->setCurrent(out);
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
}

void LockSegment::runDemonstration(float dt, bool restart) {
    const std::size_t steps = solution.size();
    // A new round starts on request, or once the blinking pause has lasted longer than
    // `pauseDuration` (2 s by default).
    if ((pausing && pauseTime > pauseDuration) || restart) {
        demoRunning = true;
        pausing = false;
        step = 0;
        stepTime = 0.f;
    }
    if (pausing) pauseTime += dt;
    // In build mode the shown step stays put, so light clicks edit a step that holds still.
    if (demoRunning && !inBuildMode()) {
        stepTime += dt;
        if (stepTime > stepDuration) {
            step += 1;
            stepTime = 0.f;
            if (step >= steps) {
                pauseTime = 0.f;
                demoRunning = false;
                pausing = true;
            }
        }
    }
    // This catches a step left past the end, either because the solution shrank or because it is
    // empty. It keeps `solution[step]` below in range.
    if (step >= steps) {
        if (demoRunning && !pausing) pauseTime = 0.f;
        demoRunning = false;
        pausing = true;
    }
    if (demoRunning) {
        for (int k = 0; k < 3; ++k) lights[k] = solution[step][k] ? Light::On : Light::Off;
    } else if (pausing) {
        // Blinks in 0.2 s periods: at pauseTime 0.15, fmod gives 0.15 > 0.1, so Blink; at 0.25 it
        // gives 0.05, so Off.
        const Light l = std::fmod(pauseTime, 0.2f) > 0.1f ? Light::Blink : Light::Off;
        lights = {l, l, l};
    }
}

void LockSegment::update(float dt) {
    Segment::update(dt);
    // Pending buttons are made here, after the base update. The first ensureEditButtons call only
    // creates them hidden; onModeChanged then calls it again in build mode to show them.
    if (buttonsPending && level) {
        buttonsPending = false;
        ensureEditButtons();
        onModeChanged();
    }
    runDemonstration(dt, false);
}

std::int32_t LockSegment::onClick(float x, float y) {
    if (inBuildMode()) {
        editing = true;
        const float angle = getAngle();
        for (int k = 0; k < 3; ++k) {
            const sf::Vector2f c = position + rotateOffset(lightOffset(k), angle);
            // A hit is within 25 px on each axis of a light's centre, rotated with the lock.
            if (std::abs(x - c.x) >= 25.f || std::abs(y - c.y) >= 25.f) continue;
            // A light edits the step shown; without one (an empty solution,
            // or a step removed under it) the click changes nothing.
            if (step < solution.size()) {
                solution[step][k] ^= 1;
                // Forces the next evaluation to take a fresh snapshot, so the edited solution is
                // not replaced by the older one.
                evalStamp = -1;
            }
            return ClickResult::Missed;
        }
    }
    // A click anywhere else, or any click outside build mode, advances the shown step and wraps to
    // 0. With an empty solution, step+1 >= 0 holds and step becomes 0.
    step = (step + 1 >= solution.size()) ? 0 : step + 1;
    stepTime = 0.f;
    return ClickResult::Missed;
}

void LockSegment::onButton(NetButton& button) {
    // Buttons act only after a build-mode click has set `editing`.
    if (!editing) return;
    std::vector<LockPattern> copy = solution;
    // Button 0 appends an all-off step; button 1 removes the last step only when at least two
    // remain, so the buttons never empty the sequence.
    if (button.buttonId == 0)
        copy.push_back({0, 0, 0});
    else if (button.buttonId == 1 && copy.size() >= 2)
        copy.pop_back();
    setCombination(copy);
}

void LockSegment::ensureEditButtons() {
    // The first call needs a level and only creates both buttons, hidden, at the top and bottom
    // centre. Every later call shows them.
    if (!buttonsCreated) {
        if (!level) return;
        const float h = static_cast<float>(height);
        addButton = new NetButton(this, 0, 0.f, -h / 2.f, 50, 50, level, false);
        addButton->label = "+";
        addButton->setVisible(false);
        removeButton = new NetButton(this, 1, 0.f, h / 2.f, 50, 50, level, false);
        removeButton->label = "-";
        removeButton->setVisible(false);
        buttonsCreated = true;
        return;
    }
    if (addButton) addButton->setVisible(true);
    if (removeButton) removeButton->setVisible(true);
}

void LockSegment::onModeChanged() {
    if (inBuildMode()) {
        if (buttonsCreated)
            ensureEditButtons();
        else
            buttonsPending = true;
        return;
    }
    // Leaving build mode ends editing, drops any pending creation and hides the buttons.
    editing = false;
    clickAnywhere = false;
    buttonsPending = false;
    if (addButton) addButton->setVisible(false);
    if (removeButton) removeButton->setVisible(false);
}

void LockSegment::storeBaseSize() {
    Segment::storeBaseSize();
    // Resizing or reloading re-runs the same create-then-show sequence used by update.
    ensureEditButtons();
    onModeChanged();
}

void LockSegment::reloadTextures() {
    Segment::reloadTextures();
    ensureEditButtons();
    onModeChanged();
}

void LockSegment::loadTextures() {
    Segment::loadTextures();
    BoardHost* h = host();
    if (!h) return;
    auto find = [this, h](std::uint32_t id, const sf::Texture* Look::*slot) {
        if (const sf::Texture* t = h->findTexture(TextureSet::Icons, id)) {
            // The textures are shared by every lock through the kind's Look; an icon that is not
            // found leaves its slot as it was.
            auto* shared = const_cast<sf::Texture*>(t);
            shared->setSmooth(true);
            shared->setRepeated(false);
            kindLook<Look>().*slot = t;
        }
    };
    find(50, &Look::lightOnTexture);
    find(51, &Look::lightOffTexture);
    find(52, &Look::lightBlinkTexture);
    find(53, &Look::markerTexture);
    find(54, &Look::markerOtherTexture);
}

void LockSegment::draw(sf::RenderTarget& target) {
    if (!visible) return;
    const float angle = getAngle();
    const sf::Vector2f p = drawPosition();
    Look& look = kindLook<Look>();
    auto place = [&](sf::Sprite& s, const sf::Texture* t, sf::Vector2f offset) {
        s.setTexture(*t, true);
        const sf::Vector2u size = t->getSize();
        s.setOrigin(static_cast<float>(size.x) / 2.f, static_cast<float>(size.y) / 2.f);
        s.setPosition(p + rotateOffset(offset, angle));
        s.setRotation(angle);
    };
    for (int k = 0; k < 3; ++k) {
        const sf::Texture* t = lights[k] == Light::On      ? look.lightOnTexture
                               : lights[k] == Light::Blink ? look.lightBlinkTexture
                                                           : look.lightOffTexture;
        if (!t) continue;
        place(look.lightSprites[k], t, lightOffset(k));
        target.draw(look.lightSprites[k]);
    }
    if (!solution.empty()) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const std::size_t steps = solution.size();
        // Markers run along the right side, (h-200) apart in total. With height 400 and 4 steps,
        // spacing is 200/3 ≈ 66.7, giving y at -100, -33.3, 33.3 and 100. One step divides by 1
        // instead of 0.
        const float spacing = (h - 200.f) / static_cast<float>(std::max<std::size_t>(steps - 1, 1));
        const int done = progress();
        for (std::size_t i = 0; i < steps; ++i) {
            const sf::Texture* t = i == step ? look.markerTexture : look.markerOtherTexture;
            if (!t) continue;
            sf::Sprite& markerSprite = look.markerSprite;
            place(markerSprite, t, {w / 2.f - 60.f, -(h - 200.f) / 2.f + spacing * static_cast<float>(i)});
            // Markers for steps already matched are green, and the rest red; the shown step uses
            // the other texture.
            markerSprite.setColor(static_cast<int>(i) < done ? sf::Color(69, 186, 72)
                                                             : sf::Color(225, 51, 51));
            target.draw(markerSprite);
        }
    }
    Segment::draw(target);
    drawStrip(target);
}

void LockSegment::drawStrip(sf::RenderTarget& target) const {
    if (solution.empty()) return;
    constexpr float kCell = 30.f, kGap = 4.f, kColumn = kCell + 2.f * kGap + 6.f, kRowGap = 22.f;
    constexpr float kRow = 3.f * (kCell + kGap);
    // The static buffer is cleared and refilled each call, then sent in a single triangle draw.
    static std::vector<sf::Vertex> v;
    v.clear();
    auto rect = [](float left, float top, float w, float h, sf::Color c) {
        const sf::Vector2f a(left, top), b(left + w, top), d(left, top + h), e(left + w, top + h);
        for (const sf::Vector2f& q : {a, b, e, a, e, d}) v.emplace_back(q, c);
    };
    auto frame = [&](float left, float top, float w, float h, float t, sf::Color c) {
        rect(left, top, w, t, c);
        rect(left, top + h - t, w, t, c);
        rect(left, top, t, h, c);
        rect(left + w - t, top, t, h, c);
    };
    const std::size_t steps = solution.size();
    // Each column is 30 + 2·4 + 6 = 44 wide, plus 32 for the repeat sign. Four steps therefore
    // give a strip 208 wide, centred on the body.
    const float stripWidth = kColumn * static_cast<float>(steps) + 32.f;
    const sf::FloatRect body = geometricBounds();
    const sf::Vector2f drift = drawPosition() - position;
    const float left = body.left + body.width / 2.f - stripWidth / 2.f + drift.x;
    // `drift` carries the gap between draw position and logical position, so the strip moves with
    // the drawn body. Two rows of 102, a 22 gap and 30 more place it above the body's top.
    const float top = body.top - 2.f * kRow - kRowGap - 30.f + drift.y;
    // A dark plate under both rows.
    rect(left - 10.f, top - 10.f, stripWidth + 20.f, 2.f * kRow + kRowGap + 16.f, sf::Color(20, 20, 24, 225));
    const int done = progress();
    const sf::Color onWanted(245, 245, 245), onFed(255, 196, 64), off(70, 70, 78), doneMark(69, 186, 72);
    for (std::size_t i = 0; i < steps; ++i) {
        const float x = left + kColumn * static_cast<float>(i) + kGap;
        for (int k = 0; k < 3; ++k) {
            const float y = top + static_cast<float>(k) * (kCell + kGap);
            rect(x, y, kCell, kCell, solution[i][static_cast<std::size_t>(k)] ? onWanted : off);
            // The row of fed patterns sits one row and one gap below the wanted ones.
            if (i < entered.size())
                rect(x, y + kRow + kRowGap, kCell, kCell,
                     entered[i][static_cast<std::size_t>(k)] ? onFed : off);
        }
        // Steps already matched are underlined in green; the next one wanted
        // is framed in yellow.
        if (static_cast<int>(i) < done) rect(x, top + kRow - 1.f, kCell, 5.f, doneMark);
        if (static_cast<int>(i) == done && !solved)
            frame(x - 5.f, top - 5.f, kCell + 10.f, kRow + 6.f, 3.f, sf::Color(255, 226, 90));
    }
    // The repeat sign after the last step: two dots and a double bar.
    const float rx = left + kColumn * static_cast<float>(steps) + 2.f;
    rect(rx, top + kRow * 0.3f, 8.f, 8.f, onWanted);
    rect(rx, top + kRow * 0.6f, 8.f, 8.f, onWanted);
    rect(rx + 13.f, top - 2.f, 4.f, kRow, onWanted);
    rect(rx + 21.f, top - 2.f, 8.f, kRow, onWanted);
    target.draw(v.data(), v.size(), sf::Triangles);
}

std::string LockSegment::saveExtra() {
    // Writes a block between the markers 116 and 117: the step count, then lines i0, i1 and i2 per
    // step. One step {1,0,1} gives "116", "locksolution 1", "i0 1", "i1 0", "i2 1", "117".
    std::string s = "116\nlocksolution " + std::to_string(solution.size()) + "\n";
    for (const LockPattern& p : solution) {
        s += "i0 " + std::to_string(p[0]) + "\n";
        s += "i1 " + std::to_string(p[1]) + "\n";
        s += "i2 " + std::to_string(p[2]) + "\n";
    }
    return s + "117\n";
}

void LockSegment::loadExtra(RecordBlock& block) {
    std::vector<LockPattern> patterns;
    LockPattern pending{};
    // Unknown keys are skipped. A value that is not a number abandons the load and keeps the
    // current combination, because setCombination is never reached.
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "locksolution") {
            // The count is not needed (the steps follow), but it must be a number.
            if (!block.readInt(kv, v)) return;
        } else if (kv.key == "i0" || kv.key == "i1" || kv.key == "i2") {
            if (!block.readInt(kv, v)) return;
            // Only the keys i0 to i2 reach this line, so k is 0, 1 or 2. Any nonzero value reads
            // as 1.
            const std::size_t k = static_cast<std::size_t>(kv.key[1] - '0');
            pending[k] = v != 0 ? 1 : 0;
            // A step is stored only when its i2 arrives; a trailing step without i2 is dropped.
            if (k == 2) {
                patterns.push_back(pending);
                pending = {};
            }
        }
    }
    setCombination(patterns);
}

void LockSegment::appendState(std::string& out) const {
    Segment::appendState(out);
    // The demonstration is only shown; what the lock has seen decides.
    for (const LockPattern& p : entered) out.append(p.begin(), p.end());
    out.append(current.begin(), current.end());
    putState(out, solved);
}

namespace {
Segment* makeLock(Level& level) {
    auto* s = new LockSegment();
    s->typeCode = kTypeCode;
    s->width = 260;
    s->height = 400;
    s->frameId = 107;
    s->iconId = 23;
    s->iconRotates = true;
    return finishFactory(s, level);
}
} // namespace

// Registers the lock under type code 17, with palette entry 19 in the puzzles category.
WIRL_REGISTER_KIND(
        .typeCode = kTypeCode, .name = "LockSegment", .create = makeLock, .roles = KindRole::Lock,
        .descriptionText = 81,
        .palette = {
            {.entry = 19, .category = kPalettePuzzles, .row = 1, .icon = 23, .name = "Combination Lock"}});

} // namespace wirl
