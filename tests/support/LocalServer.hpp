#pragma once
// Real servers for the services' tests, on 127.0.0.1 only: a Python script from
// tests/support/servers started as a child process, which prints the port the system gave it as its
// first line; killed (and reaped) when this goes. Certificates are made by openssl for each test
// folder, so the client can be told to trust exactly one of them.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace test {

// A self-signed certificate for 127.0.0.1 and localhost: "<name>.pem" and "<name>.key" in `folder`.
struct Certificate {
    std::filesystem::path cert, key;

    static Certificate make(const std::filesystem::path& folder, const std::string& name) {
        Certificate c{folder / (name + ".pem"), folder / (name + ".key")};
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
                                    " -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" + c.key.string() +
                                    "' -out '" + c.cert.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return {};
        return c;
    }
    bool ok() const { return !cert.empty() && std::filesystem::exists(cert); }
};

class LocalServer {
public:
    // Starts `script` (a file of tests/support/servers) with `args` and waits up to 10 s for its port.
    LocalServer(const std::string& script, std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> argv = {"/usr/bin/python3", HF_SOURCE_DIR "/tests/support/servers/" + script};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[64];
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<size_t>(n));
        }
        close(out[0]);
        port_ = std::atoi(line.c_str());
    }
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool ok() const { return pid_ > 0 && port_ > 0; }
    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// Polls `done` every 20 ms for up to `seconds` of wall time (servers and workers run beside the test).
template <typename F> bool eventually(F done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        usleep(20000);
    }
    return true;
}

} // namespace test
