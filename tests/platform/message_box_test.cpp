#include "TempFolder.h"
#include "platform/MessageBox.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace wirl::platform;
using wirl::test::ScopedEnv;

namespace {

class MessageBoxTest : public testing::Test {
protected:
    void TearDown() override {
        setMessageBoxAutoClose(false);
        setMessageBoxObserver({});
    }
};

TEST_F(MessageBoxTest, WithoutADisplayItOnlyWritesToStandardError) {
    // A DISPLAY naming a display that is not there must not reach the window
    // library, which would end the process.
    for (const char* display : {static_cast<const char*>(nullptr), "", ":9999", "unix:9998.0"}) {
        ScopedEnv env("DISPLAY", display ? std::optional<std::string>(display) : std::nullopt);
        std::vector<std::string> seen;
        setMessageBoxObserver([&](const std::string& caption, const std::string& text) {
            seen.push_back(caption + "|" + text);
        });
        testing::internal::CaptureStderr();
        showMessageBox("Steam API Error.", "Steam API could not be started. Is Steam running and logged in?");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Steam API Error.: Steam API could not be started. Is Steam running and logged in?\n");
        EXPECT_EQ(seen, std::vector<std::string>{"Steam API Error.|Steam API could not be started. Is Steam "
                                                 "running and logged in?"});
    }
}

TEST_F(MessageBoxTest, AutoCloseReturnsAtOnceEvenWithADisplay) {
    // A remote display is taken on trust, so only the auto-close setting keeps
    // the window library away from it here.
    ScopedEnv env("DISPLAY", "display.invalid:0");
    setMessageBoxAutoClose(true);
    testing::internal::CaptureStderr();
    showMessageBox("Caption", "Text");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: Text\n");
}

TEST(DisplayReachable, Table) {
    const struct {
        const char* display;
        bool reachable;
    } cases[] = {
        {nullptr, false},
        {"", false},
        {"nonsense", false},
        {":", false},
        {":x", false},
        {":9999", false},
        {"unix:9999.0", false},
        {"other.host:0", true},
        {"localhost:10.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::displayReachable(c.display), c.reachable) << (c.display ? c.display : "(null)");
}

// Ends the process if the window is never dismissed, so a broken display
// test fails instead of hanging.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  // Standard error may be captured by the test; say it on standard output.
                  std::printf("FAILED: the message box was never dismissed\n");
                  std::fflush(stdout);
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

struct DismissCase {
    const char* label;
    const char* xdotoolActions; // applied to the found window, "%1"
};

void PrintTo(const DismissCase& c, std::ostream* os) {
    *os << c.label;
}

class MessageBoxWindowTest : public MessageBoxTest, public testing::WithParamInterface<DismissCase> {};

TEST_P(MessageBoxWindowTest, ClosesWhenDismissed) {
    if (!detail::displayReachable(std::getenv("DISPLAY"))) GTEST_SKIP() << "needs an X display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";

    const std::string caption = std::string("Wirl message box test ") + GetParam().label;
    const std::string command =
        "xdotool search --name '" + caption + "' sleep 0.2 " + GetParam().xdotoolActions + " >/dev/null 2>&1";
    Watchdog watchdog(std::chrono::seconds(30));
    // Keep trying until the box is gone: the first key may arrive before the
    // window is mapped. xdotool itself may report an error when the window
    // it pressed a key in is gone before the key is released.
    std::atomic<bool> closed{false};
    std::thread player([&] {
        while (!closed) {
            [[maybe_unused]] const int status = std::system(command.c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });
    testing::internal::CaptureStderr();
    showMessageBox(caption,
                   "A long message that needs more than one line in a window that is only 560 pixels "
                   "wide, so it is wrapped at word boundaries.");
    testing::internal::GetCapturedStderr();
    closed = true;
    player.join();
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxWindowTest,
                         testing::Values(DismissCase{"ClickOK", "mousemove --window %1 280 162 click 1"},
                                         DismissCase{"Enter", "mousemove --window %1 100 50 key Return"},
                                         DismissCase{"Escape", "mousemove --window %1 100 50 key Escape"},
                                         DismissCase{"Space", "mousemove --window %1 100 50 key space"}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
