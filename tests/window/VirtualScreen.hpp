#pragma once
// A virtual X server (Xvfb) for tests of the real window: started on a display number it picks
// itself (no race between test processes), stopped with the object. Tests fail, never skip, when
// it cannot be had: CI installs it (scripts/install-deps.sh test), so a skip would hide a missing
// install.
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

class VirtualScreen {
public:
    VirtualScreen(int width, int height) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error_ = "cannot make a pipe for Xvfb";
            return;
        }
        std::string fd = std::to_string(fds[1]);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            ::close(fds[0]);
            error_ = "Xvfb is not installed: run scripts/install-deps.sh test";
            return;
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            error_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
    }
    ~VirtualScreen() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool ok() const { return !display_.empty(); }
    // Why the server is not there.
    const std::string& error() const { return error_; }
    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }

    // Points this process's SDL at the server, over the dummy driver the tests are given.
    void useInThisProcess() const {
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

} // namespace test
