#pragma once
// The services' configuration, "services.json" in the data folder; nothing is built in, so without
// it nothing leaves the machine. Both sections are optional:
//
//   { "analytics": { "collectorUrl": "https://…", "caFile": "/path/ca.pem" },
//     "mail": { "smtpServer": "smtp.host", "port": 587, "useSSL": true, "login": "…",
//               "password": "…", "fromEmail": "…", "targetEmail": "…", "PlayerName": "…",
//               "caFile": "/path/ca.pem" } }
//
// A file that is not JSON, a member of the wrong type, a collector that is not https or a mail
// section without server, credentials, addresses or encryption switches every service off with one log line
// (never with a value of the file in it); the game runs on.
#include "engine/platform/Storage.hpp"

#include <optional>
#include <string>

namespace game {

struct AnalyticsSettings {
    std::string collectorUrl; // https only
    std::string caFile;       // empty: the system's certificates
};

struct MailSettings {
    std::string smtpServer;
    int port = 587;
    // Encrypted: TLS from the first byte on port 465, STARTTLS (required) on any other port. It
    // must be true: false would send the login in the clear, and the file is refused.
    bool useSSL = true;
    std::string login, password, fromEmail, targetEmail;
    std::string PlayerName;
    std::string caFile;
};

struct ServicesConfig {
    static constexpr const char* kFileName = "services.json";

    std::optional<AnalyticsSettings> analytics;
    std::optional<MailSettings> mail;

    // Reads the file; an absent or bad one gives both sections off.
    static ServicesConfig Load(const engine::Storage& storage);
    // The same from the file's text; `why` (when given) receives the reason it was refused.
    static ServicesConfig Parse(const std::string& text, std::string* why = nullptr);
};

} // namespace game
