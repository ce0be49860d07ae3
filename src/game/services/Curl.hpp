#pragma once
// What the services' transfers share: an easy handle that cleans itself up, certificates checked
// (against `caFile` when one is configured), a bound on the whole transfer, and an abort flag that
// ends a transfer in flight (the game quitting).
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace game::curl {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

// A handle with the common options: verified TLS, `timeout` for the whole transfer, no signals
// (worker threads), `error` filled with curl's detail, and the transfer stopped once `abort` is set.
Easy MakeEasy(const std::string& caFile, std::chrono::seconds timeout, char (&error)[CURL_ERROR_SIZE],
              const std::atomic<bool>* abort);

// curl's detail when it gave one, else the code's text.
std::string ErrorText(CURLcode code, const char* error);

} // namespace game::curl
