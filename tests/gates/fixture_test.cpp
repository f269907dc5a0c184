/*
 * Checks the gate test fixture: a value set on a board source reaches the probe watching that
 * source's output, and the factory can build type code 6.
 */
#include "GateFixture.h"

#include <gtest/gtest.h>

using namespace wirl;
using namespace wirl::gatetest;

TEST(GateFixture, SourceFeedsProbe) {
    Board b;
    Source* s = b.source();
    Probe* p = b.watch(s->out());
    s->set(3);
    EXPECT_EQ(p->value(), 3u);
    EXPECT_NE(b.make(6), nullptr) << "the battery is registered";
}
