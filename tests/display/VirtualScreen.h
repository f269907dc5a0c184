#pragma once
// A virtual X screen of a chosen size, started by the test itself: the game
// opened after it sees a desktop of that size. SFML keeps its first display
// connection for the life of the process, so a process uses one screen:
// under ctest every test runs in a process of its own.
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace wirl::displaytest {

class VirtualScreen {
public:
    VirtualScreen(unsigned width, unsigned height) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // The server ends with the test's process: SFML talks to it until
            // the very end of the process.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (pid_ > 0 && !number.empty()) {
            display_ = ":" + number;
            setenv("DISPLAY", display_.c_str(), 1);
        }
    }
    ~VirtualScreen() = default;
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    bool up() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

    // True the first time in a process: a second screen would not be used.
    static bool firstInProcess() {
        static int count = 0;
        return count++ == 0;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace wirl::displaytest
