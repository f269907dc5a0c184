#pragma once
#include "base/Ids.h"

#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <cstdint>

namespace wirl {

class Segment;

// One connection point of a segment, owned by it.
class IONode {
public:
    // What propagation reads comes first; a node fills one cache line.
    Segment* owner = nullptr;
    IONode* peer = nullptr;
    std::uint32_t current = 0;
    std::uint32_t direction = kInput;
    bool linked = false;
    bool visible = true;
    bool rightSide = false;
    bool bottomSide = false;
    std::uint32_t id = 0;
    std::uint32_t localIndex = 0;
    std::uint32_t peerId = 0;
    sf::Vector2f offset;
    sf::Vector2f edgeDistance;

    IONode();
    // Places the node at the offset on its owner, derives the side flags and
    // edge distances, and leaves it visible, unlinked and without current.
    IONode(std::uint32_t id, std::uint32_t localIndex, float ox, float oy, std::uint32_t direction,
           Segment* owner);
    ~IONode();
    IONode(const IONode&) = delete;
    IONode& operator=(const IONode&) = delete;

    void setOffset(float ox, float oy);
    // The propagation step: stores the value and pushes it on.
    void setCurrent(std::uint32_t value);
    // Links this node to the other (one direction).
    void link(IONode& other);
    // Position in the world, with the owner's angle and (drifted) centre.
    sf::Vector2f worldPosition() const;
    // The same without the explosion drift (build-mode snapping).
    sf::Vector2f restingWorldPosition() const;

    static std::uint64_t liveCount();

    // Nodes come from pages of 64-byte slots, so the nodes of segments made
    // one after another lie side by side in memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
};

// Hands an input node's change to its owner. Propagation is depth-first as
// the board expects, with two guards: past a fixed depth the delivery is
// queued and run once the stack has unwound (a million-gate chain cannot
// overflow the stack), and a propagation that never settles is cut off after
// a budget of deliveries proportional to the board's size. The state of all
// this is the owner's level's (Level::propagation).
void deliverInput(IONode& node);

} // namespace wirl
