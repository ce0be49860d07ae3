/*
 * Builds a bug report mail and sends it over SMTP, from subject line and screenshot to the
 * finished transfer. Subject and EncodeJpeg prepare parts of a BugReportMail; Send wraps them in
 * headers and MIME parts and blocks in easy_perform until the transfer ends. The helpers above
 * them turn bytes into base64, a subject into a header value and the clock into a mail date. In
 * Send the lists and the MIME tree are made by hand, so they must outlive the transfer and be
 * freed after it.
 */
#include "game/services/MailSender.hpp"

#include "engine/platform/Log.hpp"
#include "game/services/Curl.hpp"

#include <SDL_image.h>

#include <ctime>

namespace game {
namespace {

// Packs three bytes into 24 bits and cuts them into four 6-bit digits, with "=" for each missing
// byte. The single byte "M" (0x4D) gives v = 0x4D0000, digits 19 and 16, so "TQ==". Empty input
// gives an empty text.
std::string base64(const unsigned char* data, size_t size) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups of three: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        const unsigned v = data[i] << 16 | (i + 1 < size ? data[i + 1] << 8 : 0) | (i + 2 < size ? data[i + 2] : 0);
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += i + 1 < size ? kDigits[v >> 6 & 63] : '=';
        out += i + 2 < size ? kDigits[v & 63] : '=';
    }
    return out;
}

// A header value as it may travel: plain ASCII as it is, anything else as RFC 2047 UTF-8 words.
std::string headerText(const std::string& text) {
    bool ascii = true;
    // Control characters count as not plain too, so a subject with a line break is encoded and
    // cannot begin a header of its own.
    for (unsigned char ch : text) ascii = ascii && ch >= 0x20 && ch < 0x7f;
    if (ascii) return text;
    return "=?UTF-8?B?" + base64(reinterpret_cast<const unsigned char*>(text.data()), text.size()) + "?=";
}

// "Thu, 24 Dec 2026 17:29:54 +0000", the mail's way of writing now (in UTC).
std::string mailDate() {
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    return text;
}

// A growing memory buffer for SDL_image to write into.
struct Buffer {
    std::vector<unsigned char> bytes;
    // SDL expects the number of items written, not bytes, hence count; the bytes taken are size *
    // count.
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto* self = static_cast<Buffer*>(rw->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        self->bytes.insert(self->bytes.end(), from, from + size * count);
        return count;
    }
    static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<Buffer*>(rw->hidden.unknown.data1)->bytes.size()); }
    // Each write appends, so the position is always the end: a seek moves nothing and reports the
    // current size.
    static Sint64 seek(SDL_RWops* rw, Sint64, int) { return size(rw); }
    // Frees only the SDL_RWops; the bytes belong to the Buffer on EncodeJpeg's stack and are still
    // there after the close.
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

} // namespace

std::string MailSender::Subject(const std::string& title, const std::string& playerName) {
    return playerName.empty() ? title : "[" + playerName + "]: " + title;
}

std::vector<unsigned char> MailSender::EncodeJpeg(SDL_Surface* surface, int quality) {
    // An empty result can go straight into BugReportMail::jpeg, where Send takes it as no
    // attachment.
    if (!surface) return {};
    Buffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return {};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &buffer;
    rw->write = Buffer::write;
    rw->size = Buffer::size;
    rw->seek = Buffer::seek;
    rw->close = Buffer::close;
    // The 1 gives rw away: SDL_image closes it through Buffer::close, so it must not be closed or
    // used again here.
    if (IMG_SaveJPG_RW(surface, rw, 1, quality) != 0) {
        engine::Log::errorf("Bug report: the screenshot cannot be encoded as JPEG - ", IMG_GetError());
        return {};
    }
    // A member of a local is not moved by a plain return, so without std::move the whole picture
    // would be copied.
    return std::move(buffer.bytes);
}

MailResult MailSender::Send(const MailSettings& settings, const BugReportMail& mail, const std::atomic<bool>* abort) {
    char detail[CURL_ERROR_SIZE];
    curl::Easy easy = curl::MakeEasy(settings.caFile, kTimeout, detail, abort);
    if (!easy) return {false, "no transfer handle"};
    const curl::Api& lib = *curl::Lib(); // there when a handle is
    CURL* h = easy.get();
    const bool implicitTls = settings.port == 465;
    const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + settings.smtpServer + ":" +
                            std::to_string(settings.port);
    lib.easy_setopt(h, CURLOPT_URL, url.c_str());
    lib.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // STARTTLS or nothing: the login never travels in the clear.
    if (!implicitTls) lib.easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    lib.easy_setopt(h, CURLOPT_USERNAME, settings.login.c_str());
    lib.easy_setopt(h, CURLOPT_PASSWORD, settings.password.c_str());
    // The envelope addresses, in angle brackets, decide the delivery; the From and To headers
    // below are only what the reader sees.
    const std::string from = "<" + settings.fromEmail + ">", to = "<" + settings.targetEmail + ">";
    lib.easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* recipients = lib.slist_append(nullptr, to.c_str());
    // libcurl keeps the pointer to a list instead of copying it, so recipients, and headers below,
    // must stay alive until easy_perform returns. Nothing may return between here and the frees at
    // the end.
    lib.easy_setopt(h, CURLOPT_MAIL_RCPT, recipients);

    const std::string date = mailDate();
    curl_slist* headers = nullptr;
    for (const std::string& line : {"Date: " + date, "From: " + settings.fromEmail, "To: " + settings.targetEmail,
                                    "Subject: " + headerText(mail.subject)}) {
        // slist_append copies the text, so the temporary lines may go when the loop ends.
        headers = lib.slist_append(headers, line.c_str());
    }
    lib.easy_setopt(h, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = lib.mime_init(h);
    curl_mimepart* text = lib.mime_addpart(mime);
    // mime_data copies the bytes. The size is passed because the data may hold zero bytes, as a
    // JPEG does.
    lib.mime_data(text, mail.body.c_str(), mail.body.size());
    lib.mime_type(text, "text/plain; charset=utf-8");
    lib.mime_encoder(text, "quoted-printable");
    curl_slist* attachmentHeaders = nullptr;
    if (!mail.jpeg.empty()) {
        curl_mimepart* picture = lib.mime_addpart(mime);
        lib.mime_data(picture, reinterpret_cast<const char*>(mail.jpeg.data()), mail.jpeg.size());
        lib.mime_type(picture, "image/jpeg");
        lib.mime_encoder(picture, "base64");
        const std::string disposition = "Content-Disposition: attachment; filename=\"screenshot.jpg\"; size=" +
                                        std::to_string(mail.jpeg.size()) + "; creation-date=\"" + date +
                                        "\"; modification-date=\"" + date + "\"; read-date=\"" + date + "\"";
        attachmentHeaders = lib.slist_append(nullptr, disposition.c_str());
        // The 0 leaves the list with this method, which frees it below; without a picture it stays
        // null, which slist_free_all accepts.
        lib.mime_headers(picture, attachmentHeaders, 0);
    }
    lib.easy_setopt(h, CURLOPT_MIMEPOST, mime);

    const CURLcode code = lib.easy_perform(h);
    MailResult result{code == CURLE_OK, code == CURLE_OK ? "" : curl::ErrorText(code, detail)};
    lib.mime_free(mime);
    lib.slist_free_all(attachmentHeaders);
    lib.slist_free_all(headers);
    lib.slist_free_all(recipients);
    // Some servers echo what they were sent; the error text never carries the account.
    for (const std::string* secret : {&settings.password, &settings.login}) {
        for (size_t at; !secret->empty() && (at = result.error.find(*secret)) != std::string::npos;) {
            result.error.replace(at, secret->size(), "***");
        }
    }
    return result;
}

} // namespace game
