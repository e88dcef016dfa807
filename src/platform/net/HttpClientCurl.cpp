// HttpClient's transport on desktop and Android: curl's multi interface, polled once a frame.
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransfer.h"

namespace jigsaw {

// One multi handle drives all of a client's curl transfers; each Transfer owns its own easy
// handle.
struct HttpClient::Network {
    CURLM* multi = nullptr;

    // curl calls this for each piece of the body. The cap is checked before the append, so with a
    // cap of 1000 and 900 bytes held, a piece of 200 is refused whole. tooBig lets PollNetwork
    // report the cause.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->body.size() + n > t->request.maxBodyBytes) {
            t->tooBig = true;
            return 0;  // curl stops the transfer
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }
};

// The handle must have left the multi handle by now. The header list is freed after it because
// curl uses the list without copying it.
HttpClient::Transfer::~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
}

namespace {

// Host and port of a URL as an http:// URL: a probe only opens a TCP connection, without TLS.
bool ProbeUrl(const std::string& url, std::string& out) {
    CURLU* u = curl_url();
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* host = nullptr;
    char* port = nullptr;
    ok = ok && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    // Fills in the scheme's port when the URL has none: an https URL gives 443, so the probe
    // connects to the port a real request would use.
    ok = ok && curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK;
    if (ok) out = fmt::format("http://{}:{}/", host, port);
    // Either pointer may still be null after a failed step; curl_free accepts that.
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return ok;
}

}  // namespace

void HttpClient::OpenNetwork() {
    static std::once_flag init;
    // curl's global setup is per process, so the clients share one flag.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _network = new Network{curl_multi_init()};
}

void HttpClient::CloseNetwork() {
    curl_multi_cleanup(_network->multi);
    delete _network;
    _network = nullptr;
}

void HttpClient::StartNetwork(Transfer& t) {
    const HttpRequest& r = t.request;
    std::string url = r.url;
    if (t.IsProbe() && !ProbeUrl(r.url, url)) return Finish(t.id, http_transfer::Failure(r.url, "malformed URL: " + r.url));
    t.easy = curl_easy_init();
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // PollNetwork gets the Transfer back from this pointer. It stays valid because the Transfer
    // keeps its heap address while its unique_ptr moves between containers.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (t.IsProbe()) {
        curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, t.probeTimeout);
    } else {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "jigsaw/1.0");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, r.connectTimeoutSeconds);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, r.lowSpeedLimitBytes);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, r.lowSpeedTimeSeconds);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, r.totalTimeoutSeconds);
        // Stops early when the server announces too large a size; OnBody catches replies that
        // announce none.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Network::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // curl_slist_append copies each line, but the list must last as long as the transfer, so t
        // keeps it.
        for (const auto& [name, value] : r.headers)
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        if (r.method == "POST") {
            // curl does not copy the body; it reads from the request held in the Transfer. The
            // explicit size lets the body contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
    }
    const CURLMcode added = curl_multi_add_handle(_network->multi, e);
    if (added != CURLM_OK) Finish(t.id, http_transfer::Failure(r.url, curl_multi_strerror(added)));
}

void HttpClient::PollNetwork() {
    // File reads sit in _running without an easy handle and give curl nothing to do.
    if (std::none_of(_running.begin(), _running.end(), [](const auto& x) { return x.second->easy; })) return;
    int running = 0;
    curl_multi_perform(_network->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(_network->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Copied out now because msg is no longer valid once Finish removes the handle.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        HttpResponse r;
        r.url = t->request.url;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Tested before the general error because a piece refused by OnBody reaches here as a mere
        // write error.
        if (t->tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = fmt::format("response larger than {} bytes", t->request.maxBodyBytes);
        } else if (code != CURLE_OK) {
            const char* detail = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
            r.error = fmt::format("{} (curl error {})", detail, static_cast<int>(code));
        } else if (r.status >= 400) {
            // curl counts a 404 as a completed transfer, so the status decides. The body of such a
            // reply is not passed on.
            r.error = http_transfer::StatusError(r.status);
        } else {
            // A probe that connected also ends here, with status 0 since no request was sent.
            r.outcome = HttpOutcome::Success;
            r.body = std::move(t->body);
        }
        Finish(t->id, std::move(r));
    }
}

void HttpClient::LeaveNetwork(Transfer& t) {
    // Only detaches the handle; the Transfer's destructor frees it.
    if (t.easy) curl_multi_remove_handle(_network->multi, t.easy);
}

}  // namespace jigsaw
