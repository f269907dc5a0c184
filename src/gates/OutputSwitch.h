#pragma once
#include "board/Segment.h"

#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace wirl {

class AnimationSegment;

// The switch family of type code 5, told apart by the switch type:
//  0 output switch: routes the common input to the selected one of two outputs;
//  1 input switch: passes the selected one of two inputs to the common output;
//  2 (and 3) flip switch: drives blue on one of two outputs and changes side on
//    every rising edge of its input; it does not react to clicks.
// Nodes 0 and 1 are the two lanes (upper, lower), node 2 the common side.
class OutputSwitch : public Segment {
public:
    bool flipInputWasOn = false;
    bool flipOutputOn = false;
    bool flipInputWasOnAtUpdateStart = false;
    bool flipOutputOnAtUpdateStart = false;
    std::uint32_t selectionAtUpdateStart = 0;
    // The lever picture. The switch owns it until it is handed to the level
    // (the first reloadTextures), after which the level owns it like any
    // segment.
    AnimationSegment* leverAnimation = nullptr;
    bool leverInLevel = false;
    std::uint32_t switchType = 0;
    std::int32_t positionCount = 2;
    std::uint32_t selection = 0;

    OutputSwitch();
    ~OutputSwitch() override;

    void draw(sf::RenderTarget& target) override;
    void updateDescription() override;
    void reloadTextures() override;
    void createNodes() override;
    void appendState(std::string& out) const override;
    void loadTextures() override;
    void onInputChanged(IONode& node) override;
    std::int32_t onClick(float x, float y) override;
    void playClickSound() override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;

    // Rebuilds the nodes for the type and takes its frame and description.
    void setSwitchType(std::uint32_t type);
    // Runs the lever from where it stands toward the selected side.
    void playLeverAnimation();

    bool isFlip() const { return switchType == 2 || switchType == 3; }
    // Text-table id of the description, frame id and lever sheet id of a type.
    static std::uint32_t descriptionId(std::uint32_t type);
    static std::uint32_t frameFor(std::uint32_t type);
    static std::uint32_t leverSheetFor(std::uint32_t type);

private:
    void evaluate();
    void setIfDifferent(std::uint32_t localIndex, std::uint32_t value);
};

} // namespace wirl
