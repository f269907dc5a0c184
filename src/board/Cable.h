#pragma once
#include "Segment.h"
#include "SimClock.h"

#include <SFML/Graphics/CircleShape.hpp>

namespace wirl {

class Cable;

// A dot that runs along a powered cable, hopping on to the next cable.
class CableAnimDot : public Segment {
public:
    Cable* cable = nullptr;
    float speed = 150.f;
    float travelled = 0.f;
    // The circle all dots share.
    static sf::CircleShape& circle();

    explicit CableAnimDot(Cable* onCable);
    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
};

// A cable between two nodes: straight (stretchable) or a quarter-circle
// corner. Its ends take their direction from what they are joined to.
class Cable : public Segment {
public:
    std::int32_t cableType = 0;
    IONode* endA = nullptr;
    IONode* endB = nullptr;
    std::vector<CableAnimDot*> dots;
    SimClock dotClock;
    float dotInterval = 0.7f;

    Cable();
    ~Cable() override;

    void update(float dt) override;
    void draw(sf::RenderTarget& target) override;
    sf::Shader* getBodyShader() override;
    void applyShaderUniforms() override;
    void reloadTextures() override;
    void createNodes() override;
    void onNodeConnected(IONode& node) override;
    void onInputChanged(IONode& node) override;
    void setLevel(Level* level) override;
    void setLength(float a, float b) override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;
    void drawOverlay(sf::RenderTarget& target) override;

    void setCableType(std::int32_t t);
    void stretch(float x1, float y1, float x2, float y2);
    void spawnDot();
    void dotFinished(CableAnimDot* dot);
    sf::Vector2f pointAt(float step, float travelled, float& overflow);
    // The node the current comes in at (the first input end), or endA.
    IONode* inputEnd() const;

    // The codes a level file names a straight and a corner cable by.
    static constexpr std::uint32_t kStraightCode = 1;
    static constexpr std::uint32_t kCornerCode = 32;
    static bool isCable(const Segment* s) {
        return s && (s->typeCode == kStraightCode || s->typeCode == kCornerCode);
    }
    static bool isStraight(const Segment* s) { return s && s->typeCode == kStraightCode; }
    // The colour a cable carrying `current` is drawn in: dark without
    // current, otherwise the current's own colour (the node dots' colours);
    // a current the board has no colour for is a pale grey.
    static sf::Color colourFor(std::uint32_t current);

private:
    // Where the look keeps the cable's two shaders (kindShaders).
    enum { kCornerShader = 0, kStraightShader = 1 };
    void applyStretchRect();
    sf::Color bodyColour() const;
    // Adds this powered cable's colour marks to the level's batch.
    void addMarks();
};

} // namespace wirl
