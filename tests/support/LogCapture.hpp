#pragma once
// Collects the log lines written while it lives.
#include "engine/platform/Log.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Log::setSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : infos).emplace_back(line);
            lines.push_back((level == engine::LogLevel::Error ? "[error] " : "[info] ") + std::string(line));
        });
    }
    ~LogCapture() { engine::Log::setSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether some line (info or error) contains `text`.
    bool has(std::string_view text) const {
        auto contains = [&](const std::string& line) { return line.find(text) != std::string::npos; };
        return std::any_of(infos.begin(), infos.end(), contains) || std::any_of(errors.begin(), errors.end(), contains);
    }

    std::vector<std::string> infos;
    std::vector<std::string> errors;
    // Both, in the order they came, marked "[info] " or "[error] ".
    std::vector<std::string> lines;

private:
    engine::Log::Sink previous_;
};

} // namespace test
