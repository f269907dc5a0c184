// A kind is its own file pair: this file registers one (a beacon that the
// level counts as a target, with a description, a palette piece and a kind
// block of its own) and nothing else in the game names it.
#include "TestKinds.h"
#include "base/TextFile.h"
#include "board/SegmentFactory.h"

#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::test;

namespace {

constexpr std::uint32_t kBeaconCode = 950;
constexpr std::int32_t kBeaconEntry = 950;

class Beacon : public Segment, public LevelTarget {
public:
    std::int32_t strength = 1;
    void createNodes() override { addNode(0, -100, 0, kInput); }
    bool isPowered() const override { return !nodes.empty() && nodes[0]->current != 0; }
    std::string saveExtra() override { return "116\nstrength " + std::to_string(strength) + "\n117\n"; }
    void loadExtra(RecordBlock& block) override {
        for (LineRecord r; block.next(r);)
            if (r.key == "strength") block.readInt(r, strength);
    }
};

Segment* makeBeacon(Level& level) {
    auto* b = new Beacon();
    b->typeCode = kBeaconCode;
    b->width = b->height = 200;
    return finishFactory(b, level);
}

WIRL_REGISTER_KIND(.typeCode = kBeaconCode, .name = "Beacon", .create = makeBeacon, .roles = KindRole::Target,
                   .descriptionText = 76, .palette = {{.entry = kBeaconEntry, .setup = [](Segment& s) {
                                                           auto* b = dynamic_cast<Beacon*>(&s);
                                                           if (b) b->strength = 3;
                                                           return b != nullptr;
                                                       }}});

} // namespace

TEST(KindRegistry, ANewKindNeedsOnlyItsOwnRegistration) {
    Board b;
    b.host.texts = [](std::uint32_t id) { return "text " + std::to_string(id); };
    // Build mode makes it by its palette entry, in the entry's variant.
    Segment* made = SegmentFactory::instance().createPalettePiece(kBeaconEntry, *b.level);
    auto* beacon = dynamic_cast<Beacon*>(made);
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->strength, 3);
    // The level counts it by its role; the bar describes it by its text.
    EXPECT_EQ(b.level->targets, std::vector<Segment*>{beacon});
    beacon->updateDescription();
    EXPECT_EQ(beacon->getDescription(), "text 76");

    // A level file names it by its code and keeps its block; a bad value in
    // the block is refused at its own line.
    b.level->fileName = "beacon";
    const std::string saved = b.level->serializeLevel();
    Level again;
    ASSERT_FALSE(again.loadText(saved, "beacon.clvl", "beacon").has_value());
    ASSERT_EQ(again.targets.size(), 1u);
    EXPECT_EQ(dynamic_cast<Beacon*>(again.targets[0])->strength, 3);
    // (The header's id counters count on past the ids the load handed out.)
    const std::string resaved = again.serializeLevel();
    EXPECT_EQ(resaved.substr(resaved.find("101\n")), saved.substr(saved.find("101\n")));

    const auto err =
        again.loadText("101\n102 950\n116\n\nstrength 2\nstrength loud\n117\n", "bad.clvl", "bad");
    ASSERT_TRUE(err.has_value());
    EXPECT_EQ(err->line, 6);
    EXPECT_EQ(err->reason, "\"strength\" is not a number: \"loud\"");
}

// The records a line reader hands out: key, value, the whole line and its
// number, whatever the line ends; a block ends at its end line or the text's.
TEST(KindRegistry, RecordsCarryKeyValueAndLine) {
    RecordReader reader("a 1\r\n\r\nb two words\r116\nk v\n117\nc\n", "f");
    std::vector<std::string> seen;
    for (LineRecord r; reader.next(r);) {
        seen.push_back(std::to_string(r.line) + ":" + std::string(r.key) + "=" + std::string(r.value));
        if (r.text != "116") continue;
        RecordBlock block(reader, "117");
        for (LineRecord k; block.next(k);)
            seen.push_back("block " + std::to_string(k.line) + ":" + std::string(k.text));
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1:a=1", "2:=", "3:b=two words", "4:116=", "block 5:k v", "7:c="}));
}
