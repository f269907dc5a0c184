#pragma once
#include <cstdint>

namespace wirl {

// The record codes of a level file (".clvl"): each line is a code, a blank
// and a value. The numbers are the file format's and never change.
enum LevelFileCode : std::int32_t {
    // The header: one line each, before the first segment.
    kRecCameraX = 0,       // camera centre x, whole units
    kRecCameraY = 1,       // camera centre y
    kRecZoom = 2,          // zoom steps
    kRecAttempts = 3,      // attempts counter
    kRecNextNodeId = 4,    // the id the next new node takes
    kRecHeaderFlag5 = 5,   // a flag kept as read (0 or 1)
    kRecProperty6 = 6,     // a number kept as read (1300 in new files)
    kRecSubLevel = 7,      // 1 for a sub-level, else 0
    kRecLevelId = 8,       // the level's id
    kRecName = 9,          // the level's name (the loader takes the caller's)
    kRecNextSerial = 10,   // the serial the next new segment takes
    kRecRuleA = 12,        // reward rule, first number
    kRecRuleB = 13,        // reward rule, second number
    kRecRuleC = 14,        // reward rule, third number
    kRecRuleD = 15,        // reward rule, fourth number
    kRecRuleEnd = 16,      // ends a reward rule: the four numbers above form one
    kRecAttemptLimit = 18, // challenge: attempts
    kRecClickLimit = 19,   // challenge: clicks
    kRecTimeLimit = 20,    // challenge: seconds (a decimal)
    kRecLastHeader = 100,  // codes up to here are header lines

    // A segment record: 101 starts it, 102 names its kind, then its fields.
    kRecSegment = 101,
    kRecType = 102,     // type code of the kind
    kRecWidth = 103,    // whole units
    kRecHeight = 104,   // whole units
    kRecX = 105,        // position, whole units
    kRecY = 106,        //
    kRecRotation = 107, // quarter turns
    kRecUpdates = 108,  // 1 when the segment updates, written, not read
    // A node block, 109 to 114, once per node.
    kRecNodeBegin = 109,
    kRecNodeId = 110,
    kRecNodeIndex = 111,  // the node's index on its segment
    kRecNodeLinked = 112, // 1 when linked to a peer
    kRecNodePeer = 113,   // the peer's node id; -1 for none
    kRecNodeEnd = 114,
    kRecNodeDirection = 115, // 0 input, 1 output, 2 open
    // The kind's own lines ("key value"), 116 to 117.
    kRecKindBegin = 116,
    kRecKindEnd = 117,
};

} // namespace wirl
