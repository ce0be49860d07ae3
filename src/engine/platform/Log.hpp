#pragma once
// The one logger: info and error lines to stderr, or to a sink that tests install.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, std::string_view line);

    // Joins the arguments with operator<< into one line: Log::infof("loaded ", n, " keys").
    template <typename... Args> static void infof(const Args&... args) { info(join(args...)); }
    template <typename... Args> static void errorf(const Args&... args) { error(join(args...)); }

    // Replaces the sink (an empty one restores stderr); returns the previous one.
    static Sink setSink(Sink sink);

private:
    template <typename... Args> static std::string join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

} // namespace engine
