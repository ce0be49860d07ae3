#include "game/services/Curl.hpp"

namespace game::curl {
namespace {

int abortCheck(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* abort = static_cast<const std::atomic<bool>*>(flag);
    return abort && abort->load() ? 1 : 0;
}

} // namespace

Easy MakeEasy(const std::string& caFile, std::chrono::seconds timeout, char (&error)[CURL_ERROR_SIZE],
              const std::atomic<bool>* abort) {
    Easy easy(curl_easy_init());
    if (!easy) return easy;
    CURL* h = easy.get();
    error[0] = '\0';
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout.count()));
    if (abort) {
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, abortCheck);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }
    return easy;
}

std::string ErrorText(CURLcode code, const char* error) {
    if (error && error[0]) return error;
    return curl_easy_strerror(code);
}

} // namespace game::curl
