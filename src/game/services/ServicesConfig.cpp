/*
 * Reads the services' settings from JSON text and checks them before they are used. Load fetches
 * the text from storage and logs the outcome, while Parse does the reading without logging. The
 * section readers throw Refused at the first fault they meet, and Parse turns it into a reason and
 * an empty config. The result is all or nothing: a bad mail section also drops an analytics
 * section that was already read.
 */
#include "game/services/ServicesConfig.hpp"

#include "engine/platform/Log.hpp"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// Thrown by the readers and caught in Parse. The text ends up in the log, so it names the member
// at fault and must not quote its value.
struct Refused {
    std::string why;
};

// The pointer leads into `section` and is good only while that lives. A member present as JSON
// null is not a null pointer, so the type checks refuse it.
const json* member(const json& section, const char* name) {
    auto it = section.find(name);
    return it == section.end() ? nullptr : &*it;
}

// An absent optional member leaves `to` at its default, while one of the wrong type is refused
// even when optional: a caFile of 5 in mail gives "mail.caFile is not a text".
void readString(const json& section, const char* sectionName, const char* name, std::string& to, bool required) {
    const json* value = member(section, name);
    if (!value) {
        if (required) throw Refused{std::string(sectionName) + "." + name + " is missing"};
        return;
    }
    if (!value->is_string()) throw Refused{std::string(sectionName) + "." + name + " is not a text"};
    to = value->get<std::string>();
    if (required && to.empty()) throw Refused{std::string(sectionName) + "." + name + " is empty"};
}

AnalyticsSettings readAnalytics(const json& section) {
    if (!section.is_object()) throw Refused{"analytics is not an object"};
    AnalyticsSettings s;
    readString(section, "analytics", "collectorUrl", s.collectorUrl, true);
    readString(section, "analytics", "caFile", s.caFile, false);
    if (s.collectorUrl.rfind("https://", 0) != 0) throw Refused{"analytics.collectorUrl is not an https address"};
    return s;
}

MailSettings readMail(const json& section) {
    if (!section.is_object()) throw Refused{"mail is not an object"};
    MailSettings s;
    readString(section, "mail", "smtpServer", s.smtpServer, true);
    readString(section, "mail", "login", s.login, true);
    readString(section, "mail", "password", s.password, true);
    readString(section, "mail", "fromEmail", s.fromEmail, true);
    readString(section, "mail", "targetEmail", s.targetEmail, true);
    readString(section, "mail", "PlayerName", s.PlayerName, false);
    readString(section, "mail", "caFile", s.caFile, false);
    if (const json* port = member(section, "port")) {
        if (!port->is_number_integer()) throw Refused{"mail.port is not a whole number"};
        s.port = port->get<int>();
        if (s.port < 1 || s.port > 65535) throw Refused{"mail.port is out of range"};
    }
    if (const json* ssl = member(section, "useSSL")) {
        if (!ssl->is_boolean()) throw Refused{"mail.useSSL is not true or false"};
        s.useSSL = ssl->get<bool>();
        if (!s.useSSL) throw Refused{"mail.useSSL is false - the login would travel in the clear"};
    }
    // Header injection: the addresses and the server go into protocol lines.
    for (const std::string* text : {&s.smtpServer, &s.fromEmail, &s.targetEmail, &s.PlayerName}) {
        if (text->find_first_of("\r\n") != std::string::npos) throw Refused{"mail holds a line break"};
    }
    return s;
}

} // namespace

ServicesConfig ServicesConfig::Parse(const std::string& text, std::string* why) {
    ServicesConfig config;
    try {
        json file = json::parse(text);
        // Without this check a file such as [] would find neither section and pass as a valid file
        // with both off.
        if (!file.is_object()) throw Refused{"the file is not a JSON object"};
        if (const json* analytics = member(file, "analytics")) config.analytics = readAnalytics(*analytics);
        if (const json* mail = member(file, "mail")) config.mail = readMail(*mail);
    } catch (const json::exception&) {
        if (why) *why = "the file is not JSON";
        return {};
    } catch (const Refused& refused) {
        if (why) *why = refused.why;
        return {};
    }
    return config;
}

ServicesConfig ServicesConfig::Load(const engine::Storage& storage) {
    auto text = storage.read(kFileName);
    if (!text) {
        engine::Log::infof("Services: no ", kFileName, " in the data folder - analytics and bug reports stay off");
        return {};
    }
    std::string why;
    ServicesConfig config = Parse(*text, &why);
    // Each Refused carries a text, so an empty `why` means the file was accepted, even if it holds
    // neither section.
    if (!why.empty()) {
        engine::Log::errorf("Services: ", kFileName, " refused - ", why, " | analytics and bug reports stay off");
    } else {
        engine::Log::infof("Services: ", kFileName, " read | analytics: ", config.analytics ? "on" : "off",
                           " | bug reports: ", config.mail ? "on" : "off");
    }
    return config;
}

} // namespace game
