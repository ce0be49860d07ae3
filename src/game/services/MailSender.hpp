#pragma once
// A bug report by mail: the JPEG of the screenshot and the message sent over SMTP with libcurl,
// encrypted (TLS at once on port 465, STARTTLS required on any other), the server's
// certificate verified, logged in with the configured account. Blocking: run it on a worker.
// The credentials go to the server only; no log line or error text carries them.
#include "game/services/ServicesConfig.hpp"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace game {

struct BugReportMail {
    std::string subject, body;
    std::vector<unsigned char> jpeg; // "screenshot.jpg"; empty: no attachment
};

struct MailResult {
    bool sent = false;
    std::string error;
};

struct MailSender {
    static constexpr int kJpegQuality = 80;
    // The whole send, connection included; then the form is usable again.
    static constexpr std::chrono::seconds kTimeout{20};

    // `title`, preceded by "[" + playerName + "]: " when a player name is set.
    static std::string Subject(const std::string& title, const std::string& playerName);
    // The surface as JPEG bytes at `quality`; empty (logged) when it cannot be encoded.
    static std::vector<unsigned char> EncodeJpeg(SDL_Surface* surface, int quality = kJpegQuality);
    // Sends `mail` from fromEmail to targetEmail; `abort` ends it early (the game quitting).
    static MailResult Send(const MailSettings& settings, const BugReportMail& mail, const std::atomic<bool>* abort);
};

} // namespace game
