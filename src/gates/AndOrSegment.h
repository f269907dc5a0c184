#pragma once
#include "board/Segment.h"

namespace wirl {

// The two-input gates: AND, OR, XOR, NOR and Equal, chosen by the switch
// type. The switch type also decides the type code and the icon.
class AndOrSegment : public Segment {
public:
    enum SwitchType : std::int32_t { And = 0, Or = 1, Xor = 2, Nor = 3, Equal = 4 };

    std::int32_t switchType = Or;
    IONode* output = nullptr;
    IONode* inputA = nullptr;
    IONode* inputB = nullptr;

    AndOrSegment();
    ~AndOrSegment() override = default;
    void createNodes() override;
    void onInputChanged(IONode& node) override;
    void draw(sf::RenderTarget& target) override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;

    // Stores the switch type; a known one also sets type code and icon.
    // Any other value leaves code and icon as they are and makes the gate inert.
    void setSwitchType(std::int32_t type);

    // The switch type a type code stands for; -1 when the code is no gate of this kind.
    static std::int32_t switchTypeForCode(std::uint32_t typeCode);
    // The name on the gate's face ("AND", ...); empty for an unknown type.
    static const char* faceName(std::int32_t switchType);

private:
    void setOutput(std::uint32_t v);
};

} // namespace wirl
