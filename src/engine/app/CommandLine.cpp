/*
 * Turns the program's arguments into an AppOptions, or into one error line with exit code 2. The
 * argc/argv overload drops the program name and passes views to the span overload, which walks
 * them left to right and stops at the first argument it cannot accept. Options are handed over
 * only once the whole line has passed, so a caller never gets a half-filled set.
 */
#include "engine/app/CommandLine.hpp"

#include <charconv>
#include <vector>

namespace engine {
namespace {

// The whole text must be the number: "12a" stops at the "a" and fails, as do empty text and a
// value too large for T.
template <typename T> bool number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// "1280x720x2" fails because everything after the first x, "720x2", has to be the height.
bool size(std::string_view text, int& w, int& h) {
    auto x = text.find('x');
    return x != std::string_view::npos && number(text.substr(0, x), w) && number(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

CommandLine refuse(std::string error) {
    CommandLine line;
    line.error = std::move(error);
    line.exitCode = 2;
    return line;
}

} // namespace

const char* CommandLine::usage() {
    return "usage: hugos-feed [--headless] [--data-dir DIR] [--script FILE] [--screenshot DIR] [--frames N]\n"
           "                  [--seconds S] [--fixed-step] [--gallery] [--size WxH] [--fps]";
}

CommandLine CommandLine::parse(int argc, char** argv) {
    // With argc 0 the min keeps the range empty instead of starting it past its end.
    std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    return parse(args);
}

CommandLine CommandLine::parse(std::span<const std::string_view> args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view flag = args[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            // Moving i on here keeps the loop from reading the value as the next flag.
            return args[++i];
        };
        // Help ends parsing with no options, no error and exit code 0; a bad argument before it
        // has already been refused.
        if (flag == "--help" || flag == "-h") return {};
        if (flag == "--headless") o.headless = true;
        else if (flag == "--fixed-step") o.fixedStep = true;
        else if (flag == "--gallery") o.gallery = true;
        else if (flag == "--fps") o.showFps = true;
        else if (flag == "--data-dir" || flag == "--script" || flag == "--screenshot" || flag == "--frames" ||
                 flag == "--seconds" || flag == "--size") {
            auto v = value();
            if (!v || v->empty()) return refuse(std::string(flag) + " needs a value");
            if (flag == "--data-dir") o.dataDir = *v;
            else if (flag == "--script") o.script = *v;
            else if (flag == "--screenshot") o.screenshotDir = *v;
            else if (flag == "--frames") {
                uint64_t n = 0;
                if (!number(*v, n)) return refuse("--frames needs a whole number, not \"" + std::string(*v) + "\"");
                o.frames = n;
            } else if (flag == "--seconds") {
                double s = 0;
                if (!number(*v, s) || s < 0) return refuse("--seconds needs a number of seconds, not \"" + std::string(*v) + "\"");
                o.seconds = s;
            } else if (!size(*v, o.width, o.height)) {
                return refuse("--size needs WIDTHxHEIGHT, not \"" + std::string(*v) + "\"");
            }
        } else {
            return refuse("unknown option \"" + std::string(flag) + "\"");
        }
    }
    CommandLine line;
    line.options = o;
    return line;
}

} // namespace engine
