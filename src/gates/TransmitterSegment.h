#pragma once
#include "board/LevelRoles.h"
#include "board/Segment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wirl {

// Radios carry current across the board without cables. One class, five
// kinds, chosen by the io type and the receiver flag:
//
//   io type 0, sender:   radio (13)            one input
//   io type 0, receiver: receiver (14)         one output
//   io type 1, sender:   dynamic radio (15)    three inputs
//   io type 1, receiver: dynamic receiver (16) three inputs, one output
//   io type 2, sender:   disruptor (37)        one input
//
// Fixed radios share one board-wide channel: every receiver outputs the
// strongest current on any radio's input, unless a disruptor is powered.
// Dynamic radios form channels by the pattern of their powered inputs. The
// level evaluates both networks (Level::updateFixedRadios and
// Level::updateDynamicRadios); the kinds call them when their inputs change.
class TransmitterSegment : public Segment, public RadioRole {
public:
    enum IoType : std::uint32_t { kFixed = 0, kDynamic = 1, kDisruptor = 2 };

    std::uint32_t ioType = kFixed;
    bool isReceiver = false;
    bool nodesBuilt = false;
    std::int32_t ioId = 0;
    std::uint32_t channel = 0;

    // Stores the kind and sets type code, icon, size and frame by it; builds
    // the nodes of the kind (replacing those of another kind).
    void setKind(std::uint32_t ioType, bool isReceiver);

    // RadioRole: the level hands a receiver its output value.
    void setOutput(std::uint32_t value) override;
    std::int32_t channelCode() const override { return static_cast<std::int32_t>(channel); }

    void createNodes() override;
    void appendState(std::string& out) const override;
    void onInputChanged(IONode& node) override;
    std::vector<Segment*> getFeedingSegments() override;
    std::string saveExtra() override;
    void loadExtra(RecordBlock& block) override;

    // The dynamic pattern of the powered inputs: top 1, middle 2, bottom 4.
    std::uint32_t computeChannel() const;

private:
    struct NodeSpec {
        std::uint32_t index;
        float x, y;
        std::uint32_t direction;
    };
    std::vector<NodeSpec> layout() const;
    bool layoutBuilt() const;
    void dropNodes();
};

} // namespace wirl
