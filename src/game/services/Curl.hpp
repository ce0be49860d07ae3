#pragma once
// What the services' transfers share: libcurl itself, opened on first use rather than linked (the
// thirty-odd libraries it pulls in, TLS, Kerberos, LDAP, SSH and more, would otherwise be loaded at
// every start, services configured or not); an easy handle that cleans itself up, certificates
// checked (against `caFile` when one is configured), a bound on the whole transfer, and an abort
// flag that ends a transfer in flight (the game quitting).
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace game::curl {

// The functions of libcurl that the services call.
struct Api {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_type) mime_type;
    decltype(&curl_mime_encoder) mime_encoder;
    decltype(&curl_mime_headers) mime_headers;
    decltype(&curl_mime_free) mime_free;
};

// libcurl, opened and initialised by the first call (from any thread); null, after one error line,
// when it cannot be.
const Api* Lib();

struct EasyDeleter {
    void operator()(CURL* handle) const { Lib()->easy_cleanup(handle); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

// A handle with the common options: verified TLS, `timeout` for the whole transfer, no signals
// (worker threads), `error` filled with curl's detail, and the transfer stopped once `abort` is set.
// Empty when libcurl is missing.
Easy MakeEasy(const std::string& caFile, std::chrono::seconds timeout, char (&error)[CURL_ERROR_SIZE],
              const std::atomic<bool>* abort);

// curl's detail when it gave one, else the code's text.
std::string ErrorText(CURLcode code, const char* error);

} // namespace game::curl
