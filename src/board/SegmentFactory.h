#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wirl {

class Level;
class Segment;

// What the level and the game ask of a kind beyond its behaviour. A kind
// names its roles in its registration; the level sorts its segments by them.
enum class KindRole : std::uint32_t {
    None = 0,
    Target = 1u << 0,          // all targets powered wins the level
    Bomb = 1u << 1,            // one triggered bomb loses it
    TimedBomb = 1u << 2,       // a bomb whose time ran out (the loss line says so)
    Cable = 1u << 3,           // drawn first, never in the draw list
    Lock = 1u << 4,            // winning a level with one earns the lock achievement
    FiresOnPress = 1u << 5,    // gets the press of a click too, not only the release
    Radio = 1u << 6,           // its input powers every receiver
    RadioReceiver = 1u << 7,   // powered while any radio is
    RadioDisruptor = 1u << 8,  // with current, no radio sends
    ChannelSender = 1u << 9,   // sends on its own channel code
    ChannelReceiver = 1u << 10 // powered while a sender uses its channel code
};
constexpr KindRole operator|(KindRole a, KindRole b) {
    return static_cast<KindRole>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasRole(KindRole roles, KindRole role) {
    return (static_cast<std::uint32_t>(roles) & static_cast<std::uint32_t>(role)) != 0;
}

// The columns of build mode's palette.
enum PaletteCategory : std::int32_t {
    kPaletteHidden = -1,  // made by its entry id only (the sub-level gates), never shown
    kPaletteBasics = 0,   // bombs, targets, cables and logic gates
    kPaletteSwitches = 1, // what the player works, and the battery
    kPaletteSignals = 2,  // radios, breaker, timer
    kPalettePuzzles = 3,  // maze, lock, text
};

// One piece a kind offers in build mode's palette.
struct PaletteSlot {
    // The piece's id: build mode makes the piece by it (its selected index).
    std::int32_t entry = -1;
    std::int32_t category = kPaletteHidden;
    // Order within the column, top first.
    std::int32_t row = 0;
    std::uint32_t icon = 0; // id in the icon texture set
    const char* name = "";
    // Turns a freshly made piece into this entry's variant (a curved cable,
    // an input switch); false when the piece is not what it expects.
    std::function<bool(Segment&)> setup;
};

// The text-table line of the description of a kind without one of its own.
constexpr std::uint32_t kUnspecifiedDescription = 92;

// The registry of segment kinds by type code. Each kind registers itself
// from its own source file with everything the game needs to know of it:
//
//     WIRL_REGISTER_KIND(.typeCode = 12, .name = "Target", .create = makeTarget,
//                        .roles = KindRole::Target, .descriptionText = 76,
//                        .palette = {{.entry = 12, .category = kPaletteBasics, .row = 2,
//                                     .icon = 17, .name = "Target"}});
//
// A factory constructs the kind, sets its defaults, attaches it to the level
// (setLevel), creates its nodes and adds it to the level (without attaching
// again), and returns it.
class SegmentFactory {
public:
    using Create = std::function<Segment*(Level&)>;
    struct Kind {
        // The code a level file names the kind by.
        std::uint32_t typeCode = 0;
        std::string name;
        Create create;
        // False for kinds that build mode makes but a level file never
        // recreates (the tone generator).
        bool loadable = true;
        KindRole roles = KindRole::None;
        // Text-table line that describes the kind in the information bar.
        std::uint32_t descriptionText = kUnspecifiedDescription;
        std::vector<PaletteSlot> palette;
    };

    static SegmentFactory& instance();
    bool add(Kind kind);
    // A kind with no roles, palette piece or description of its own.
    bool addShort(std::uint32_t typeCode, std::string name, Create create, bool loadable = true) {
        Kind kind;
        kind.typeCode = typeCode;
        kind.name = std::move(name);
        kind.create = std::move(create);
        kind.loadable = loadable;
        return add(std::move(kind));
    }
    const Kind* find(std::uint32_t typeCode) const;
    // Creates the kind of the type code as a level file would; null when the
    // code names no loadable kind.
    Segment* createForLoad(std::uint32_t typeCode, Level& level) const;
    // Whether a level file may name the code: a registered kind, or a code
    // the format keeps that names no kind.
    bool knowsCode(std::uint32_t typeCode) const;
    // Keeps a code that names no kind any more readable: a level file's
    // record of it is passed over.
    // It keeps the description it had.
    bool retire(std::uint32_t typeCode, std::uint32_t descriptionText = kUnspecifiedDescription);
    // Creates any registered kind (build mode).
    Segment* create(std::uint32_t typeCode, Level& level) const;
    const std::map<std::uint32_t, Kind>& kinds() const { return kinds_; }

    // The roles of the kind a type code names (none for an unknown code).
    KindRole roles(std::uint32_t typeCode) const;
    bool hasRole(std::uint32_t typeCode, KindRole role) const { return wirl::hasRole(roles(typeCode), role); }
    std::uint32_t descriptionText(std::uint32_t typeCode) const;

    // The palette's pieces of one category, in row order.
    struct PalettePiece {
        const Kind* kind = nullptr;
        const PaletteSlot* slot = nullptr;
    };
    std::vector<PalettePiece> paletteColumn(std::int32_t category) const;
    // The piece of a palette entry id; kind null when no kind offers it.
    PalettePiece paletteEntry(std::int32_t entry) const;
    // Makes the piece of a palette entry id on the level; null when no kind
    // offers the entry or the piece cannot be made.
    Segment* createPalettePiece(std::int32_t entry, Level& level) const;

private:
    std::map<std::uint32_t, Kind> kinds_;
    std::map<std::uint32_t, std::uint32_t> retired_; // code -> description text
    // Roles by type code for the small codes, so the level asks without a
    // search on every segment it adds or every radio change.
    std::vector<KindRole> smallRoles_;
};

// Runs the usual factory steps on a constructed segment.
Segment* finishFactory(Segment* s, Level& level);

#define WIRL_CONCAT_INNER(a, b) a##b
#define WIRL_CONCAT(a, b) WIRL_CONCAT_INNER(a, b)
// Registers a kind: the fields of SegmentFactory::Kind, by name; the
// fields left out keep their defaults (which is what the warning about
// missing initializers would object to).
#define WIRL_REGISTER_KIND(...)                                                                              \
    _Pragma("GCC diagnostic push")                                                                           \
        _Pragma("GCC diagnostic ignored \"-Wmissing-field-initializers\"") static const bool WIRL_CONCAT(    \
            wirlRegistered_, __LINE__) =                                                                     \
            ::wirl::SegmentFactory::instance().add(::wirl::SegmentFactory::Kind{__VA_ARGS__});               \
    _Pragma("GCC diagnostic pop") static_assert(true, "")
// The short form: code, name, factory and, optionally, whether a file loads it.
#define WIRL_REGISTER_SEGMENT(code, name, ...)                                                               \
    static const bool WIRL_CONCAT(wirlRegistered_, __LINE__) =                                               \
        ::wirl::SegmentFactory::instance().addShort(code, name, __VA_ARGS__)

} // namespace wirl
