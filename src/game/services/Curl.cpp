/*
 * Loads libcurl at run time and prepares transfer handles for the services. Lib caches what open
 * returned, MakeEasy sets the common options on a new handle, and ErrorText turns a failed code
 * into a message. A failed load is cached too: Lib then stays null, and MakeEasy returns an empty
 * handle that callers must test for.
 */
#include "game/services/Curl.hpp"

#include "engine/platform/Log.hpp"

#include <dlfcn.h>

#include <type_traits>

namespace game::curl {
namespace {

int abortCheck(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes curl end the transfer with an error.
    auto* abort = static_cast<const std::atomic<bool>*>(flag);
    return abort && abort->load() ? 1 : 0;
}

const Api* open() {
    static Api api;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        engine::Log::errorf("Services: cannot open libcurl - ", dlerror());
        return nullptr;
    }
    bool complete = true;
    auto bind = [&](auto& function, const char* name) {
        // The target type is taken from the Api field, so each pointer gets the signature declared
        // in curl's header. One missing symbol clears complete for good, though the remaining ones
        // are still looked up.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        complete = complete && function;
    };
#define HF_BIND(name) bind(api.name, "curl_" #name)
    HF_BIND(global_init);
    HF_BIND(easy_init);
    HF_BIND(easy_setopt);
    HF_BIND(easy_perform);
    HF_BIND(easy_getinfo);
    HF_BIND(easy_cleanup);
    HF_BIND(easy_strerror);
    HF_BIND(slist_append);
    HF_BIND(slist_free_all);
    HF_BIND(mime_init);
    HF_BIND(mime_addpart);
    HF_BIND(mime_data);
    HF_BIND(mime_type);
    HF_BIND(mime_encoder);
    HF_BIND(mime_headers);
    HF_BIND(mime_free);
#undef HF_BIND
    if (!complete) {
        engine::Log::error("Services: libcurl lacks a function the services need");
        return nullptr;
    }
    // Not thread-safe in itself: the static that holds the result runs it once, whichever worker comes first.
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        engine::Log::error("Services: libcurl did not initialise");
        return nullptr;
    }
    return &api;
}

} // namespace

const Api* Lib() {
    static const Api* const api = open();
    return api;
}

Easy MakeEasy(const std::string& caFile, std::chrono::seconds timeout, char (&error)[CURL_ERROR_SIZE],
              const std::atomic<bool>* abort) {
    const Api* lib = Lib();
    if (!lib) return Easy();
    Easy easy(lib->easy_init());
    if (!easy) return easy;
    CURL* h = easy.get();
    error[0] = '\0';
    lib->easy_setopt(h, CURLOPT_ERRORBUFFER, error);
    // Keeps curl from using signals for its timeouts, which act on the whole process and do not
    // suit worker threads.
    lib->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate match the host name, besides the chain check above.
    lib->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) lib->easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    lib->easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
    lib->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout.count()));
    if (abort) {
        lib->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, abortCheck);
        lib->easy_setopt(h, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
        // Progress callbacks are off by default; without this line abortCheck would never be
        // called.
        lib->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }
    return easy;
}

std::string ErrorText(CURLcode code, const char* error) {
    // MakeEasy empties the buffer first, so a non-empty text comes from curl.
    if (error && error[0]) return error;
    const Api* lib = Lib();
    return lib ? lib->easy_strerror(code) : "libcurl is missing";
}

} // namespace game::curl
