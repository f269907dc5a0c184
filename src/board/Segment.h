#pragma once
#include "IONode.h"
#include "NodeList.h"
#include "Tickable.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace sf {
class Shader;
}

namespace wirl {

class Level;
class BoardHost;
class NetButton;
class RecordBlock;

// What a segment's onClick says about a click.
struct ClickResult {
    enum : std::int32_t {
        Missed = 0,       // not taken
        Taken = 1,        // taken: the segment was hit
        OnNode = 2,       // the click fell on one of the segment's nodes
        LevelChanged = 3, // another level opened: stop handing the click on
        Consumed = 4,     // taken, and no other segment gets this release
    };
};

// Reads a kind block held in memory (the lines a level file holds between
// 116 and 117) into the segment, as loading the file would: the reason for
// the first value it could not take, or empty.
std::string loadKindLines(Segment& segment, std::string_view lines);

// Turns an offset by an angle in degrees (exact for whole quarter turns).
sf::Vector2f rotateOffset(sf::Vector2f offset, float degrees);

// A kind's own part of a segment's look (the sprites and textures only that
// kind draws). A kind derives from it and reaches it through
// Segment::kindLook<T>().
struct KindLook {
    virtual ~KindLook() = default;
};

// What a segment shows: its sprites, shaders, tint and scales. A segment
// makes it when it first binds a texture or draws, which only happens where
// there is a display: a board in the level tool, a test or a benchmark has
// none, and its segments stay small.
struct SegmentLook {
    sf::Sprite body, icon;
    // The flow arrow, the four small-mark sprites and a switch's hover
    // detail, made on first use: most segments never need them.
    struct ExtraSprites {
        sf::Sprite flowArrow;
        sf::Sprite aux[4];
        sf::Sprite hoverDetail;
    };
    ExtraSprites& extras();
    std::unique_ptr<ExtraSprites> extraSprites;
    sf::Color tint = sf::Color::White;
    float iconScale = 0.2f;
    float bodyScale = 1.f;
    std::uint32_t iconShading = 0;
    bool bodyFound = false;
    sf::Shader* iconShader = nullptr;
    sf::Shader* glowShader = nullptr;
    // Shaders a kind keeps for its own body (the cable: corner, straight).
    sf::Shader* kindShaders[2] = {nullptr, nullptr};
    std::unique_ptr<KindLook> kind;
};

// What build mode keeps on a segment while the player edits the board.
struct SegmentEditing {
    // On the cursor, being placed.
    bool carried = false;
};

// How a blown-away segment drifts: made by the blast that moves it.
struct SegmentDrift {
    sf::Vector2f direction;
    sf::Vector2f offset;
    float angle = 0.f;
    float speed = 0.f;
    float spin = 0.f;
};

// Every element that can stand on a board. Aligned to a cache line, so what
// propagation reads (the table pointer, the level, the node list and the
// stamp) is one line.
class alignas(64) Segment : public Tickable {
public:
    // What propagation reads comes first, beside the virtual table pointer:
    // the circuit state fills the first cache line.
    Level* level = nullptr;
    NodeList nodes;
    std::int32_t evalStamp = -1;
    std::uint32_t ownCurrent = 0;
    // Then the rest of what the board needs, the small fields packed.
    std::uint32_t typeCode = 0;
    std::uint32_t serial = 0;
    sf::Vector2f position;
    sf::Vector2f homePosition;
    std::int32_t rotation = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t baseHeight = 0;
    std::int32_t baseWidth = 0;
    // Texture ids in the frame and icon sets.
    std::uint16_t iconId = 0;
    std::uint16_t frameId = 0;
    std::int32_t layer = 0;
    static constexpr float nodeSize = 20.f;
    bool updatesEnabled = true;
    bool saveable = true;
    bool showIcon = true;
    bool visible = true;
    bool tileBody = false;
    bool iconRotates = false;
    bool interactive = false;
    bool clickAnywhere = false;
    bool driftEnabled = true;
    bool exploded = false;
    bool resizable = false;
    bool hasFlowArrow = false;
    bool stretchable = false;
    bool bodyUsesShader = false;
    bool glowNearMouse = false;
    // Set on the segments that fed a win or a loss (the path to highlight).
    bool onResultPath = false;
    SegmentEditing editState;
    std::string description;

    // The segment's look, made on first use (see SegmentLook).
    SegmentLook& look();
    // The look if it was made, else null: for work that only keeps a look
    // up to date and has nothing to do without one.
    SegmentLook* lookIfMade() const { return look_.get(); }
    sf::Sprite& body() { return look().body; }
    sf::Sprite& icon() { return look().icon; }
    bool bodyFound() const { return look_ && look_->bodyFound; }
    // The kind's own part of the look, made on first use; T must be the same
    // type on every call for one segment.
    template <class T> T& kindLook() {
        std::unique_ptr<KindLook>& part = look().kind;
        if (!part) part = std::make_unique<T>();
        return static_cast<T&>(*part);
    }
    template <class T> T* kindLookIfMade() const {
        return look_ && look_->kind ? static_cast<T*>(look_->kind.get()) : nullptr;
    }

    // The drift of a blown-away segment; null until a blast moves it.
    SegmentDrift* drift() const { return drift_.get(); }

    // Segments come from pages of blocks of their size in whole cache lines
    // (as nodes do), so a board's segments lie densely in memory.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

    Segment() = default;
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

    // --- virtual operations, in their fixed order ---
    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    virtual void setVisible(bool v);
    virtual sf::Shader* getBodyShader();
    virtual void applyShaderUniforms();
    virtual void spareHookA() {}
    virtual void spareHookB() {}
    virtual void updateDescription();
    ~Segment() override;
    virtual void storeBaseSize();
    virtual void reloadTextures();
    virtual void createNodes() {}
    virtual void loadTextures();
    virtual void onNodeConnected(IONode& node) { (void)node; }
    virtual void onInputChanged(IONode& node);
    virtual std::int32_t onClick(float x, float y);
    virtual void onRelease() {}
    virtual void playClickSound();
    virtual std::string serialize();
    virtual void onModeChanged() {}
    virtual std::string saveExtra() { return {}; }
    // Reads the kind's own block of a level file (the lines saveExtra
    // wrote between 116 and 117). A value it cannot take is noted on the
    // block, which names its line; the level file is then refused.
    virtual void loadExtra(RecordBlock& block) { (void)block; }
    virtual void onButton(NetButton& button) { (void)button; }
    virtual sf::RectangleShape getShape();
    virtual void setLevel(Level* level);
    virtual void setPosition(float x, float y);
    virtual void setLength(float a, float b);
    virtual std::vector<Segment*> getFeedingSegments();
    virtual void onShow() {}
    virtual void onHide() {}
    virtual sf::FloatRect getBodyBounds();
    virtual void drawOverlay(sf::RenderTarget& target) { (void)target; }

    // Kinds that draw the small node marks (icons 10-13) say so; the
    // sprites are then bound with the other textures.
    virtual bool usesMarks() const { return false; }

    // Appends what decides how this segment behaves from now on, for the
    // level tool's solver: two boards whose segments append the same bytes
    // play alike. The default is the currents on the nodes; kinds with a
    // state of their own add it. What a kind only shows (an animation, the
    // maze layer on view) stays out.
    virtual void appendState(std::string& out) const;
    // How a player works the segment: not at all, with clicks, or by
    // holding the mouse button down on it.
    enum class PlayerInput : std::uint8_t { None, Click, Hold };
    virtual PlayerInput playerInput() const { return interactive ? PlayerInput::Click : PlayerInput::None; }

    // --- non-virtual operations ---
    void refreshNodes();
    void pushCurrents();
    void initNode(std::uint32_t id, std::uint32_t localIndex, bool linked, std::uint32_t peerId,
                  std::uint32_t direction);
    void relayoutNodes();
    std::vector<IONode*> copyNodes() const { return nodes; }
    std::string getDescription() const { return description; }
    void blowAway(sf::Vector2f centre, float power);
    float getAngle() const;
    // Centre as drawn: the position plus the drift while exploded.
    sf::Vector2f drawPosition() const;
    // The rectangle the body covers: width x height turned about the position.
    sf::FloatRect geometricBounds() const;
    // Whether everything draw() puts on screen lies near the body's
    // rectangle, so the board may skip drawing the segment while that
    // rectangle is out of view. Kinds that draw further out say no.
    virtual bool drawnNearBody() const { return true; }
    // The rectangle draw() stays within when drawnNearBody(): the body's
    // rectangle where it is drawn, with room for a turn, the node dots and
    // small marks.
    sf::FloatRect drawBounds() const;
    // Creates a node the way every kind does: id from the level's counter.
    IONode* addNode(std::uint32_t localIndex, float ox, float oy, std::uint32_t direction);
    IONode* nodeByIndex(std::uint32_t localIndex) const;
    BoardHost* host() const;

    // Draws the dots of the visible nodes (radius 7, coloured by their
    // current) in one draw call; a linked node without current has a
    // transparent dot and adds nothing.
    void drawNodeDots(sf::RenderTarget& target) const;
    // Dot colour of a node by its current.
    static sf::Color currentColour(std::uint32_t current, bool linked);

protected:
    // Appends a value's bytes to a state (see appendState).
    template <class T> static void putState(std::string& out, const T& value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // Draws the icon centred on `centre` at its current rotation.
    void drawIcon(sf::RenderTarget& target, sf::Vector2f centre);
    void drawMouseGlow(sf::RenderTarget& target, sf::Vector2f centre, float angle);

private:
    std::unique_ptr<SegmentLook> look_;
    std::unique_ptr<SegmentDrift> drift_;
};

} // namespace wirl
