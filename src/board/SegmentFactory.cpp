/*
 * Keeps the registry of segment kinds, filled by static registrations in other source files, and
 * answers queries by type code or by palette entry. Kinds sit in a map ordered by type code.
 * Retired codes sit in a second map, so level files that name them still read. The roles of codes
 * below kSmallCodes are also copied into a vector for quick lookup.
 */
#include "SegmentFactory.h"

#include "Level.h"
#include "Segment.h"
#include "base/Log.h"

#include <algorithm>

namespace wirl {

namespace {
// Codes below this bound have their roles cached in smallRoles_; larger codes are looked up in the
// map.
constexpr std::uint32_t kSmallCodes = 256;
} // namespace

SegmentFactory& SegmentFactory::instance() {
    // Built on first use, so registrations running in other files' static initializers find it
    // ready whatever the initialization order.
    static SegmentFactory factory;
    return factory;
}

bool SegmentFactory::add(Kind kind) {
    const std::uint32_t code = kind.typeCode;
    const KindRole roles = kind.roles;
    // Only warns: the kind is still added, and paletteEntry returns whichever duplicate comes
    // first in type-code order.
    for (const PaletteSlot& slot : kind.palette)
        if (paletteEntry(slot.entry).kind)
            logLine("WARNING: palette entry " + std::to_string(slot.entry) + " registered twice");
    auto [it, inserted] = kinds_.emplace(code, std::move(kind));
    if (!inserted) {
        logLine("WARNING: type code " + std::to_string(code) + " registered twice");
        return false;
    }
    if (code < kSmallCodes) {
        // Growing fills gaps with None: with codes 0 and 12 registered, the vector holds 13
        // entries.
        if (smallRoles_.size() <= code) smallRoles_.resize(code + 1, KindRole::None);
        smallRoles_[code] = roles;
    }
    return true;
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
    return find(typeCode) != nullptr || retired_.count(typeCode) != 0;
}

bool SegmentFactory::retire(std::uint32_t typeCode, std::uint32_t descriptionText) {
    // False when the code is already retired; the first description stays.
    return retired_.emplace(typeCode, descriptionText).second;
}

Segment* SegmentFactory::create(std::uint32_t typeCode, Level& level) const {
    const Kind* k = find(typeCode);
    if (!k || !k->create) return nullptr;
    return k->create(level);
}

KindRole SegmentFactory::roles(std::uint32_t typeCode) const {
    if (typeCode < smallRoles_.size()) return smallRoles_[typeCode];
    // No search is needed here: any registered code below kSmallCodes would have grown the vector
    // past it. With codes 0 and 12 registered, roles(200) is None, while roles(300) searches the
    // map.
    if (typeCode < kSmallCodes) return KindRole::None;
    const Kind* k = find(typeCode);
    return k ? k->roles : KindRole::None;
}

std::uint32_t SegmentFactory::descriptionText(std::uint32_t typeCode) const {
    if (const Kind* k = find(typeCode)) return k->descriptionText;
    const auto retired = retired_.find(typeCode);
    return retired != retired_.end() ? retired->second : kUnspecifiedDescription;
}

std::vector<SegmentFactory::PalettePiece> SegmentFactory::paletteColumn(std::int32_t category) const {
    std::vector<PalettePiece> column;
    if (category == kPaletteHidden) return column;
    // Kinds come out in type-code order, and stable_sort keeps that order among pieces that share
    // a row.
    for (const auto& [code, kind] : kinds_)
        for (const PaletteSlot& slot : kind.palette)
            if (slot.category == category) column.push_back({&kind, &slot});
    std::stable_sort(column.begin(), column.end(),
                     [](const PalettePiece& a, const PalettePiece& b) { return a.slot->row < b.slot->row; });
    return column;
}

SegmentFactory::PalettePiece SegmentFactory::paletteEntry(std::int32_t entry) const {
    for (const auto& [code, kind] : kinds_)
        for (const PaletteSlot& slot : kind.palette)
            if (slot.entry == entry) return {&kind, &slot};
    return {};
}

Segment* SegmentFactory::createPalettePiece(std::int32_t entry, Level& level) const {
    const PalettePiece piece = paletteEntry(entry);
    if (!piece.kind || !piece.kind->create) return nullptr;
    Segment* s = piece.kind->create(level);
    if (!s) return nullptr;
    if (piece.slot->setup && !piece.slot->setup(*s)) {
        // The factory has already added the piece to the level, so it is taken off the level
        // before it is deleted.
        level.removeSegment(s);
        delete s;
        return nullptr;
    }
    return s;
}

Segment* finishFactory(Segment* s, Level& level) {
    s->setLevel(&level);
    s->createNodes();
    level.addSegment(s, false);
    return s;
}

// The plain segment: never written to a file, but a record of code 0 makes one.
WIRL_REGISTER_SEGMENT(0, "Segment", [](Level& l) { return finishFactory(new Segment(), l); });

// Codes a level file may name that no kind answers any more: their records
// are read and passed over.
static const bool retired7 = SegmentFactory::instance().retire(7, 66); // described as a cable
// Keeps the default description, so descriptionText(29) gives kUnspecifiedDescription.
static const bool retired29 = SegmentFactory::instance().retire(29);

} // namespace wirl
