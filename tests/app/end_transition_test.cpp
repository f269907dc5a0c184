/*
 * Tests EndTransition, which is advanced by step(dt, won, failed, cont). Each step returns the
 * action to take, whether end mode is entered, and an optional overlay opacity. endTimer can be
 * set directly to start at a given time, dismissLoss ends a loss's hold early, and reset starts
 * the transition over. The last test checks chooseVideoMode and describeModes.
 */
#include "app/EndTransition.h"
#include "app/VideoModes.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace wirl;

namespace {
// Runs the transition in steps of dt until the first action; returns the time.
float timeToAction(EndTransition& t, bool won, bool failed, bool cont, EndTransition::Action& action) {
    // Steps of 0.01 s over 1999 iterations cap the search just under 20 s. Returning i*dt counts
    // the step that produced the action, so an action on the first step reports 0.01. A result of
    // -1 means no action came.
    const float dt = 0.01f;
    for (int i = 1; i < 2000; ++i) {
        const auto s = t.step(dt, won, failed, cont);
        if (s.action != EndTransition::Action::None) {
            action = s.action;
            return static_cast<float>(i) * dt;
        }
    }
    action = EndTransition::Action::None;
    return -1;
}
} // namespace

TEST(EndTransition, WinMovesOnAfterThreeAndAHalfSeconds) {
    EndTransition t;
    EndTransition::Action a;
    // The 0.011 tolerance allows the action to land one 0.01 step past 3.5 s, plus float rounding.
    EXPECT_NEAR(timeToAction(t, true, false, true, a), 3.5f, 0.011f);
    EXPECT_EQ(a, EndTransition::Action::NextLevel);
}

TEST(EndTransition, WinWaitsForTheRequestToContinue) {
    EndTransition t;
    for (int i = 0; i < 500; ++i) {
        const auto s = t.step(0.01f, true, false, false);
        EXPECT_EQ(s.action, EndTransition::Action::None);
        EXPECT_FALSE(s.enterEndMode);
    }
    // 500 steps of 0.01 s is 5 s, longer than the 3.5 s win. The timer still reads zero because it
    // does not run while cont is false.
    EXPECT_EQ(t.endTimer, 0.f) << "the transition starts at t = 0 once the player continues";
}

TEST(EndTransition, OverlayOpacityCurves) {
    struct Case {
        bool won, failed, cont;
        float t, opacity;
    } cases[] = {
        // The lit board stays unfaded for 2 s, then fades to full at 3 s.
        {true, false, true, 1.0f, 0.f},
        {true, false, true, 1.99f, 0.f},
        {true, false, true, 2.5f, 127.5f},
        {true, false, true, 3.0f, 255.f},
    };
    for (const Case& c : cases) {
        EndTransition t;
        // Setting the timer 0.001 below c.t and then stepping 0.001 reads the opacity at exactly
        // c.t. For example, 2.5 s is halfway through the 2 to 3 s fade, which gives 127.5 of 255.
        t.endTimer = c.t - 0.001f;
        const auto s = t.step(0.001f, c.won, c.failed, c.cont);
        ASSERT_TRUE(s.opacity.has_value());
        EXPECT_NEAR(*s.opacity, c.opacity, 0.6f) << c.t << " won " << c.won << " cont " << c.cont;
    }
}

// A loss holds the board unfaded with its line for 3 s, or until the player
// clicks; then it fades for a second and the level restarts. Auto-advance
// plays no part in it.
TEST(EndTransition, LossHoldsUntilAClickOrThreeSeconds) {
    struct Case {
        bool cont;
        float clickAt; // below zero: no click
        float restartAt;
    } cases[] = {
        {true, -1.f, 4.f}, {false, -1.f, 4.f}, {true, 0.5f, 1.5f},
        {false, 2.f, 3.f}, {true, 3.5f, 4.f}, // a click during the fade changes nothing
    };
    for (const Case& c : cases) {
        EndTransition t;
        float restartAt = -1.f, lastOpacity = 0.f;
        for (int i = 1; i < 1000 && restartAt < 0.f; ++i) {
            const float now = static_cast<float>(i) * 0.01f;
            // A click matches the step whose time is within half a step of clickAt, so dismissLoss
            // runs exactly once, before that step.
            if (c.clickAt >= 0.f && std::abs(now - c.clickAt) < 0.005f) t.dismissLoss();
            const auto s = t.step(0.01f, false, true, c.cont);
            ASSERT_TRUE(s.enterEndMode);
            ASSERT_TRUE(s.opacity.has_value());
            // The hold ends at the click or at 3 s, whichever comes first. A click at 3.5 s is
            // after the hold, so it changes nothing.
            const float holdEnds = c.clickAt >= 0.f ? std::min(c.clickAt, 3.f) : 3.f;
            if (now < holdEnds - 0.005f) {
                ASSERT_EQ(*s.opacity, 0.f) << "the board stays unfaded at " << now;
            }
            // Opacity never drops from one step to the next during a loss.
            ASSERT_GE(*s.opacity, lastOpacity);
            lastOpacity = *s.opacity;
            if (s.action == EndTransition::Action::RestartLevel) {
                restartAt = now;
            } else {
                ASSERT_EQ(s.action, EndTransition::Action::None);
            }
        }
        EXPECT_NEAR(restartAt, c.restartAt, 0.025f) << "click at " << c.clickAt << " cont " << c.cont;
        EXPECT_EQ(lastOpacity, 255.f);
        // After reset, the very next step must be back in the unfaded hold.
        t.reset();
        EXPECT_EQ(t.step(0.01f, false, true, true).opacity, 0.f) << "a new level holds again";
    }
}

TEST(EndTransition, WonAndFailedSkipsTheFrame) {
    EndTransition t;
    EndTransition::Action a;
    // When won and failed are both true, SkipFrame is expected rather than NextLevel or
    // RestartLevel.
    timeToAction(t, true, true, true, a);
    EXPECT_EQ(a, EndTransition::Action::SkipFrame);
}

TEST(VideoModes, Choice) {
    const sf::VideoMode desktop(1280, 720, 24);
    struct Case {
        std::vector<sf::VideoMode> modes;
        sf::VideoMode chosen;
    } cases[] = {
        {{{2560, 1440, 32}, {1920, 1080, 16}, {1920, 1080, 32}, {1920, 1080, 24}}, {1920, 1080, 32}},
        {{{1920, 1080, 24}, {1920, 1080, 24}}, {1920, 1080, 24}},
        {{{1280, 1024, 24}, {800, 600, 24}}, {1280, 1024, 24}},
        {{}, desktop},
    };
    // The 2560x1440 mode loses to 1920x1080 at 32 bpp, a duplicated mode yields that mode, and an
    // empty list falls back to the desktop mode.
    for (const Case& c : cases) EXPECT_EQ(chooseVideoMode(c.modes, desktop), c.chosen);
    // Modes are numbered from 0 and written as width x height - bpp.
    EXPECT_EQ(describeModes({{1920, 1080, 32}}), std::vector<std::string>{"Mode #0: 1920x1080 - 32 bpp"});
}
