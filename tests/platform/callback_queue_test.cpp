/*
 * Exercises CallbackQueue and Listeners. A queue run executes only the callbacks already queued
 * when it starts and leaves anything posted during the run for the next run. An exception stops a
 * run but keeps the remaining callbacks queued ahead of newer posts. A listener removed during
 * emit still hears that emit, and listener ids come from one counter shared by lists of every
 * payload type.
 */
#include "platform/CallbackQueue.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace wirl::platform;

namespace {

TEST(CallbackQueue, RunsInOrderAndLeavesWhatTheyPostForTheNextRun) {
    CallbackQueue queue;
    std::vector<std::string> log;
    queue.post([&] {
        log.push_back("a");
        queue.post([&] { log.push_back("posted by a"); });
    });
    queue.post([&] { log.push_back("b"); });

    EXPECT_TRUE(log.empty()) << "posting runs nothing";
    // run returns 2, not 3, because the callback that a posts waits for the next run, so size then
    // reports 1.
    EXPECT_EQ(queue.run(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.run(), 1u);
    EXPECT_EQ(log.back(), "posted by a");
    EXPECT_EQ(queue.run(), 0u);
}

TEST(CallbackQueue, AThrowingCallbackKeepsTheRestDue) {
    CallbackQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([&] {
        queue.post([&] { ran.push_back(4); });
        throw std::runtime_error("boom");
    });
    queue.post([&] { ran.push_back(3); });

    EXPECT_THROW(queue.run(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});
    // The second run executes the two callbacks left behind: 3, from the interrupted run, comes
    // before 4, which was posted during it.
    EXPECT_EQ(queue.run(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4})) << "the interrupted run's callbacks come first";
}

TEST(Listeners, RemovalDuringEmitTakesEffectNextTime) {
    Listeners<int> listeners;
    std::vector<std::string> heard;
    ListenerId second = 0;
    listeners.add([&](int v) {
        heard.push_back("first " + std::to_string(v));
        listeners.remove(second);
    });
    second = listeners.add([&](int v) { heard.push_back("second " + std::to_string(v)); });

    listeners.emit(1);
    listeners.emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
    // The id was already removed during the first emit, so removing it again reports false.
    EXPECT_FALSE(listeners.remove(second));
}

TEST(Listeners, IdsAreUniqueAcrossLists) {
    Listeners<int> a;
    Listeners<std::string> b;
    const ListenerId idA = a.add([](int) {});
    const ListenerId idB = b.add([](std::string) {});
    EXPECT_NE(idA, idB);
    EXPECT_FALSE(a.remove(idB));
    EXPECT_TRUE(b.remove(idB));
}

} // namespace
