#include "SegmentFactory.h"

#include "Level.h"
#include "Log.h"
#include "Segment.h"

namespace wirl {

SegmentFactory& SegmentFactory::instance() {
    static SegmentFactory factory;
    return factory;
}

bool SegmentFactory::add(Kind kind) {
    auto [it, inserted] = kinds_.emplace(kind.typeCode, kind);
    if (!inserted) logLine("WARNING: type code " + std::to_string(kind.typeCode) + " registered twice");
    return inserted;
}

const SegmentFactory::Kind* SegmentFactory::find(std::uint32_t typeCode) const {
    auto it = kinds_.find(typeCode);
    return it == kinds_.end() ? nullptr : &it->second;
}

Segment* SegmentFactory::createForLoad(std::uint32_t typeCode, Level& level) const {
    const Kind* k = find(typeCode);
    if (!k || !k->loadable || !k->create) return nullptr;
    return k->create(level);
}

bool SegmentFactory::knowsCode(std::uint32_t typeCode) const {
    return find(typeCode) != nullptr || typeCode == 7 || typeCode == 29;
}

Segment* SegmentFactory::create(std::uint32_t typeCode, Level& level) const {
    const Kind* k = find(typeCode);
    if (!k || !k->create) return nullptr;
    return k->create(level);
}

Segment* finishFactory(Segment* s, Level& level) {
    s->setLevel(&level);
    s->createNodes();
    level.addSegment(s, false);
    return s;
}

// The plain segment: never written to a file, but a record of code 0 makes one.
WIRL_REGISTER_SEGMENT(0, "Segment", [](Level& l) { return finishFactory(new Segment(), l); });

} // namespace wirl
