#pragma once
// Opens web and mail addresses in the system's browser or mail program. Other schemes (files,
// programs) are refused with a log line. A headless run opens nothing and only logs and records.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Browser {
public:
    explicit Browser(bool launch) : launch_(launch) {}

    // http, https and mailto addresses.
    static bool allowed(std::string_view url);
    bool open(std::string_view url);

    // Every address accepted so far, in order.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    bool launch_;
    std::vector<std::string> opened_;
};

} // namespace engine
