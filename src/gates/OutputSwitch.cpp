/*
 * A two-lane switch whose behaviour depends on switchType. Type 0 routes the common input to the
 * selected one of two outputs, and type 1 routes the selected one of two inputs to the common
 * output. Any other type, detected by isFlip, toggles which of two outputs carries 1 on each
 * rising edge of the common input. Clicks change the selection for types 0 and 1 only.
 * onInputChanged uses the level's update counter to restart every re-evaluation within one update
 * from the state that update began with. A separate lever AnimationSegment is handed to the level
 * on the first reloadTextures, and the destructor decides who frees it.
 */
#include "OutputSwitch.h"

#include "AnimationSegment.h"
#include "OnOffSegment.h"
#include "base/TextFile.h"
#include "board/BoardHost.h"
#include "board/Level.h"
#include "board/SegmentFactory.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>

namespace wirl {

namespace {
// The code a level file names this kind by.
constexpr std::uint32_t kTypeCode = 5;
} // namespace

namespace {
// This frame-set texture id is used for the hover detail.
constexpr std::uint32_t kHoverDetailTexture = 84;
// Node 2 is the lone node on the far side: the input for type 0 and flip types, the output for
// type 1.
constexpr std::uint32_t kCommonNode = 2;
} // namespace

// The lever belongs to the switch until reloadTextures hands it to the level.
OutputSwitch::OutputSwitch() : leverAnimation(new AnimationSegment()) {
    showIcon = false;
}

// There are three cases. If the lever was never handed over, the switch deletes it. If the switch
// is no longer in the level's list, the switch removes the lever from the level and deletes it.
// Otherwise the level frees both.
OutputSwitch::~OutputSwitch() {
    if (!leverInLevel) {
        delete leverAnimation;
        return;
    }
    // The level owns the lever. When the switch alone is taken off the board
    // (deleted in build mode) the lever goes with it; when the whole level is
    // being torn down the switch is still listed and the level frees both.
    if (level && std::find(level->segments.begin(), level->segments.end(), this) == level->segments.end()) {
        level->removeSegment(leverAnimation);
        delete leverAnimation;
    }
}

// Types 0 and 1 have their own description text; every other type shares the third.
std::uint32_t OutputSwitch::descriptionId(std::uint32_t type) {
    switch (type) {
    case 0:
        return 70;
    case 1:
        return 94;
    default:
        return 93;
    }
}

// Uses the same grouping as descriptionId: every type above 1 gets the same frame.
std::uint32_t OutputSwitch::frameFor(std::uint32_t type) {
    switch (type) {
    case 0:
        return 102;
    case 1:
        return 104;
    default:
        return 101;
    }
}

// Uses the same grouping again for the lever's animation sheet.
std::uint32_t OutputSwitch::leverSheetFor(std::uint32_t type) {
    switch (type) {
    case 0:
        return 44;
    case 1:
        return 43;
    default:
        return 48;
    }
}

// The description is empty when there is no host.
void OutputSwitch::updateDescription() {
    BoardHost* h = host();
    description = h ? h->text(descriptionId(switchType)) : std::string();
}

// With the default 200 by 400 body, the two lanes sit 100 above and 100 below the centre, and the
// common node sits mid-height on the opposite edge.
void OutputSwitch::createNodes() {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = -w / 2.f + nodeSize / 2.f, right = w / 2.f - nodeSize / 2.f;
    if (switchType == 1) {
        addNode(0, left, -h / 4.f, kInput);
        addNode(1, left, h / 4.f, kInput);
        addNode(kCommonNode, right, 0.f, kOutput);
    } else {
        addNode(0, right, -h / 4.f, kOutput);
        addNode(1, right, h / 4.f, kOutput);
        addNode(kCommonNode, left, 0.f, kInput);
    }
}

// Every node is deleted and rebuilt, so existing connections are dropped; peers that pointed back
// are cleared first. Flip types lose the mouse glow and hover detail. The frame, description and
// textures follow the new type.
void OutputSwitch::setSwitchType(std::uint32_t type) {
    switchType = type;
    for (IONode* n : nodes) {
        // A peer that still points here would be left dangling.
        if (n->peer && n->peer->peer == n) n->peer->peer = nullptr;
        delete n;
    }
    nodes.clear();
    createNodes();
    frameId = frameFor(type);
    glowNearMouse = !isFlip();
    updateDescription();
    loadTextures();
}

// Skips a missing node and writes only on a change.
void OutputSwitch::setIfDifferent(std::uint32_t localIndex, std::uint32_t value) {
    IONode* n = nodeByIndex(localIndex);
    if (n && n->current != value) n->setCurrent(value);
}

// Re-runs the logic through the first node; onInputChanged ignores which node it gets.
void OutputSwitch::evaluate() {
    if (!nodes.empty()) onInputChanged(*nodes.front());
}

// The first call in an update saves flipInputWasOn, flipOutputOn and selection. Any later call in
// the same update puts them back and marks the call as a repeat, so the result does not depend on
// how many times the switch is evaluated. Without a level, nothing is saved or restored.
void OutputSwitch::onInputChanged(IONode& node) {
    (void)node;
    // Within one level update every evaluation starts from the state the
    // update began with.
    bool repeat = false;
    if (level) {
        if (evalStamp != static_cast<std::int32_t>(level->updateCounter)) {
            flipInputWasOnAtUpdateStart = flipInputWasOn;
            flipOutputOnAtUpdateStart = flipOutputOn;
            selectionAtUpdateStart = selection;
        } else {
            flipInputWasOn = flipInputWasOnAtUpdateStart;
            flipOutputOn = flipOutputOnAtUpdateStart;
            selection = selectionAtUpdateStart;
            repeat = true;
        }
    }
    const IONode* common = nodeByIndex(kCommonNode);
    // Any nonzero selection selects lane 1.
    const std::uint32_t selected = selection == 0 ? 0 : 1;
    // Type 0 clears the lane that is not selected and copies the common input's current onto the
    // selected one.
    if (switchType == 0) {
        for (std::uint32_t lane = 0; lane < 2; ++lane) {
            IONode* n = nodeByIndex(lane);
            if (lane != selected && n && n->current != 0) n->setCurrent(0);
        }
        setIfDifferent(selected, common ? common->current : 0);
    } else if (switchType == 1) {
        const IONode* in = nodeByIndex(selected);
        setIfDifferent(kCommonNode, in ? in->current : 0);
    } else if (isFlip()) {
        const std::uint32_t c = common ? common->current : 0;
        if ((c != 0 || repeat) && !flipInputWasOn) {
            if (c != 0) {
                selection += 1;
                if (selection > static_cast<std::uint32_t>(positionCount - 1)) selection = 0;
                flipInputWasOn = true;
            } else {
                flipInputWasOn = false;
            }
            // Flip lanes carry a constant 1 or 0, not the common input's current.
            const std::uint32_t lane = selection == 0 ? 0 : 1;
            setIfDifferent(lane, 1);
            setIfDifferent(1 - lane, 0);
            const IONode* on = nodeByIndex(lane);
            flipOutputOn = on && on->current != 0;
            playLeverAnimation();
        } else if (c == 0) {
            // Clearing the flag arms the next nonzero input as a new edge.
            flipInputWasOn = false;
        }
    }
    // The stamp is written after every evaluation, so the next call in the same update counts as a
    // repeat.
    if (level) evalStamp = static_cast<std::int32_t>(level->updateCounter);
}

// Only types 0 and 1 change the selection on a click; for flip types only the base click runs. The
// lever is moved to the switch before its animation plays.
std::int32_t OutputSwitch::onClick(float x, float y) {
    const std::int32_t result = Segment::onClick(x, y);
    if (switchType == 0 || switchType == 1) {
        selection += 1;
        if (selection > static_cast<std::uint32_t>(positionCount - 1)) selection = 0;
        // The click is the player's change: a later evaluation within the
        // same update must start from it, not undo it.
        selectionAtUpdateStart = selection;
        evaluate();
        leverAnimation->setPosition(position.x, position.y);
        if (level) level->countClick();
        playLeverAnimation();
    }
    return result;
}

// Flip types play the unresponsive click sound, since a click does not change them.
void OutputSwitch::playClickSound() {
    if (BoardHost* h = host()) h->playSound(isFlip() ? Sound::UnresponsiveClick : Sound::OutputSwitch);
}

// The column and row are read before start and written back after it, then shown, so the lever
// keeps the frame it showed when start was called.
void OutputSwitch::playLeverAnimation() {
    if (!leverAnimation->hasAnimation || !leverAnimation->animation) return;
    Animation& a = *leverAnimation->animation;
    const std::int32_t column = a.column, row = a.row;
    a.start(selection == 0);
    a.column = column;
    a.row = row;
    a.showFrame();
}

void OutputSwitch::loadTextures() {
    Segment::loadTextures();
    // The hover detail's origin is at (100, 200), the centre of the 200 by 400 body.
    switchdraw::bindHoverDetail(*this, kHoverDetailTexture, 100.f, 200.f);
}

// The animation is rebuilt only when the lever does not already hold this type's sheet. It then
// shows the last frame for selection 1 and the first frame otherwise.
void OutputSwitch::reloadTextures() {
    loadTextures();
    AnimationSegment& lever = *leverAnimation;
    const std::uint32_t sheetId = leverSheetFor(switchType);
    BoardHost* h = host();
    const sf::Texture* sheet = h ? h->findTexture(TextureSet::Frames, sheetId) : nullptr;
    const bool current = lever.hasAnimation && lever.animation && lever.animation->texture == sheet;
    if (!current) {
        // Handed to the level once, whether or not the sheet is there yet:
        // a later reload (a style change) may still find it.
        if (!leverInLevel && level) {
            level->addSegment(&lever, true);
            leverInLevel = true;
        }
        if (sheet) {
            const_cast<sf::Texture*>(sheet)->setSmooth(true);
            lever.setAnimation(sheet, 1.f, 200.f, 200.f, 5, 3, 0.02f, false, 0.f, false);
            Animation& a = *lever.animation;
            if (selection == 1)
                a.column = a.columns - 1, a.row = a.rows - 1;
            else
                a.column = 0, a.row = 0;
            a.showFrame();
        }
    }
    // The switch may have been carried since the last reload.
    lever.setPosition(position.x, position.y);
    lever.rotation = rotation;
}

// The icon is left in the base pass, since showIcon is already false for this switch. The hover
// detail is drawn before the glow, and the node dots are drawn last.
void OutputSwitch::draw(sf::RenderTarget& target) {
    if (!visible) return;
    {
        switchdraw::BasePass pass(*this, false);
        Segment::draw(target);
    }
    if (glowNearMouse && switchdraw::hovered(*this)) switchdraw::drawHoverDetail(*this, target);
    if (glowNearMouse) drawMouseGlow(target, drawPosition(), getAngle());
    drawNodeDots(target);
}

// Writes the switch type and the selection in the record form that loadExtra reads.
std::string OutputSwitch::saveExtra() {
    return "116\nswitchtype " + std::to_string(switchType) + "\ncurrentswitch " + std::to_string(selection) +
           "\n117\n";
}

// Unknown keys are skipped. A switchtype outside 0 to 3 is reported and ignored; a valid one
// rebuilds the nodes through setSwitchType. A currentswitch value is folded to 0 or 1, so 2 is
// read as 1.
void OutputSwitch::loadExtra(RecordBlock& block) {
    for (LineRecord kv; block.next(kv);) {
        std::int32_t v = 0;
        if (kv.key == "currentswitch") {
            if (!block.readInt(kv, v)) continue;
            // Any lane other than the first selects the second until the next
            // click wraps it back; keeping it as 0 or 1 means the file written
            // next reads back the same.
            selection = v == 0 ? 0 : 1;
        } else if (kv.key == "switchtype") {
            if (!block.readInt(kv, v)) continue;
            if (v < 0 || v > 3) {
                block.fail(kv, "is not a switch type (0 to 3)");
                continue;
            }
            setSwitchType(static_cast<std::uint32_t>(v));
        }
    }
}

// The state records the selection and both flip flags.
void OutputSwitch::appendState(std::string& out) const {
    Segment::appendState(out);
    putState(out, selection);
    putState(out, flipInputWasOn);
    putState(out, flipOutputOn);
}

namespace {
// The factory builds a 200 by 400 output switch of type 0; palette entries may change the type
// through setup.
Segment* makeOutputSwitch(Level& level) {
    auto* s = new OutputSwitch();
    s->typeCode = kTypeCode;
    s->width = 200;
    s->height = 400;
    s->switchType = 0;
    s->frameId = OutputSwitch::frameFor(0);
    s->iconId = 6;
    s->interactive = true;
    s->glowNearMouse = true;
    s->showIcon = false;
    return finishFactory(s, level);
}
} // namespace

namespace {
// The palette's three pieces of this kind differ in their switch type.
std::function<bool(Segment&)> switchOfType(std::uint32_t type) {
    // Returns false for any segment that is not an OutputSwitch.
    return [type](Segment& s) {
        auto* o = dynamic_cast<OutputSwitch*>(&s);
        if (o) o->setSwitchType(type);
        return o != nullptr;
    };
}
} // namespace

// Registers type code 5 with three palette pieces that differ only in the switch type their setup
// sets.
WIRL_REGISTER_KIND(.typeCode = kTypeCode, .name = "OutputSwitch", .create = makeOutputSwitch,
                   .descriptionText = 70,
                   .palette = {{.entry = 4,
                                .category = kPaletteSwitches,
                                .row = 3,
                                .icon = 6,
                                .name = "Output Switch",
                                .setup = switchOfType(0)},
                               {.entry = 29,
                                .category = kPaletteSwitches,
                                .row = 4,
                                .icon = 7,
                                .name = "Input Switch",
                                .setup = switchOfType(1)},
                               {.entry = 35,
                                .category = kPaletteSwitches,
                                .row = 1,
                                .icon = 40,
                                .name = "Flip Flop Switch",
                                .setup = switchOfType(2)}});

} // namespace wirl
