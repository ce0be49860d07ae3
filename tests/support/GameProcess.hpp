#pragma once
// The game binary as a separate process, headless at the fixed step on a data folder, its stdout
// and stderr in a log file: for the tests that kill it or ask it to end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace test {

// The pid of the started game, or -1.
inline pid_t startGame(const std::filesystem::path& data, const std::filesystem::path& script, const std::filesystem::path& log) {
    // The binary is a sanitizer build too: the same allocations of system libraries are not ours.
    ::setenv("LSAN_OPTIONS", "suppressions=" HF_SOURCE_DIR "/tests/lsan.supp", 0);
    std::vector<std::string> args{HF_BUILD_DIR "/hugos-feed", "--headless", "--fixed-step", "--data-dir", data.string(), "--script", script.string()};
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace test
