#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace wirl {

class Level;
class Segment;

// The registry of segment kinds by type code. Each kind registers its own
// factory from its own source file:
//
//     WIRL_REGISTER_SEGMENT(12, "Target", [](Level& l) { return makeTarget(l); });
//
// A factory constructs the kind, sets its defaults, attaches it to the level
// (setLevel), creates its nodes and adds it to the level (without attaching
// again), and returns it.
class SegmentFactory {
public:
    using Create = std::function<Segment*(Level&)>;
    struct Kind {
        std::uint32_t typeCode = 0;
        std::string name;
        Create create;
        // False for kinds that build mode makes but a level file never
        // recreates (the tone generator).
        bool loadable = true;
    };

    static SegmentFactory& instance();
    bool add(Kind kind);
    const Kind* find(std::uint32_t typeCode) const;
    // Creates the kind of the type code as a level file would; null when the
    // code names no loadable kind.
    Segment* createForLoad(std::uint32_t typeCode, Level& level) const;
    // Whether a level file may name the code: a registered kind, or one of
    // the codes the format keeps that name no kind (7 and 29).
    bool knowsCode(std::uint32_t typeCode) const;
    // Creates any registered kind (build mode).
    Segment* create(std::uint32_t typeCode, Level& level) const;
    const std::map<std::uint32_t, Kind>& kinds() const { return kinds_; }

private:
    std::map<std::uint32_t, Kind> kinds_;
};

// Runs the usual factory steps on a constructed segment.
Segment* finishFactory(Segment* s, Level& level);

#define WIRL_CONCAT_INNER(a, b) a##b
#define WIRL_CONCAT(a, b) WIRL_CONCAT_INNER(a, b)
#define WIRL_REGISTER_SEGMENT(code, name, ...)                                                               \
    static const bool WIRL_CONCAT(wirlRegistered_, __LINE__) =                                               \
        ::wirl::SegmentFactory::instance().add({code, name, __VA_ARGS__})

} // namespace wirl
