#pragma once
#include <cstdint>
#include <vector>

namespace wirl {

// Roles the level's rules ask of some kinds. The kinds implement them beside
// deriving from Segment; the level finds them by the roles their
// registration names (KindRole in SegmentFactory.h).

// KindRole::Target.
class LevelTarget {
public:
    virtual ~LevelTarget() = default;
    virtual bool isPowered() const = 0;
    virtual void startWinAnimation() {}
    virtual void startStartAnimation() {}
};

// KindRole::Bomb.
class LevelBomb {
public:
    virtual ~LevelBomb() = default;
    virtual bool isTriggered() const = 0;
};

// The radio roles (KindRole::Radio and the others).
class RadioRole {
public:
    virtual ~RadioRole() = default;
    virtual void setOutput(std::uint32_t value) = 0;
    virtual std::int32_t channelCode() const = 0;
};

} // namespace wirl

namespace wirl {

// The entry gate of a sub-level (role 0) takes the values handed in by the
// parent level.
class SubLevelEntryRole {
public:
    virtual ~SubLevelEntryRole() = default;
    virtual void applyParentValues(const std::vector<std::uint32_t>& inputs,
                                   const std::vector<std::uint32_t>& outputs, std::int32_t serial) = 0;
};

} // namespace wirl
