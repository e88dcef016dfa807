// HttpClient's transport in the browser: the fetch API through emscripten. The browser runs the
// transfers and calls back on the main thread between frames; each poll finishes those it answered and
// enforces what fetch has no option for (connect timeout, low-speed limit, body cap).
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransfer.h"

namespace jigsaw {

struct HttpClient::Network {
    static Transfer* Of(emscripten_fetch_t* fetch) { return static_cast<Transfer*>(fetch->userData); }

    static void OnDone(emscripten_fetch_t* fetch) {
        if (Transfer* t = Of(fetch)) t->finished = true;
    }

    static void OnProgress(emscripten_fetch_t* fetch) {
        Transfer* t = Of(fetch);
        if (t == nullptr) return;
        t->receivedBytes = static_cast<std::size_t>(fetch->dataOffset + fetch->numBytes);
        if (t->receivedBytes > t->request.maxBodyBytes ||
            (fetch->totalBytes > 0 && fetch->totalBytes > t->request.maxBodyBytes))
            t->tooBig = true;
    }

    // Why a transfer the browser has not answered yet must stop now; empty while it may go on.
    static std::string Overdue(Transfer& t, double nowMs) {
        const HttpRequest& r = t.request;
        if (t.tooBig) return fmt::format("response larger than {} bytes", r.maxBodyBytes);
        if (t.IsProbe()) return {};
        // readyState 2: the headers are in, so the connection was made.
        if (t.fetch->readyState < 2 && r.connectTimeoutSeconds > 0 &&
            nowMs - t.startedMs > static_cast<double>(r.connectTimeoutSeconds) * 1000.0)
            return fmt::format("no answer within {} s", r.connectTimeoutSeconds);
        // Slower than the limit over a whole window of lowSpeedTimeSeconds fails, as with curl.
        if (r.lowSpeedTimeSeconds <= 0 || nowMs - t.windowStartMs < static_cast<double>(r.lowSpeedTimeSeconds) * 1000.0)
            return {};
        const double seconds = (nowMs - t.windowStartMs) / 1000.0;
        const bool slow = static_cast<double>(t.receivedBytes - t.windowStartBytes) / seconds <
                          static_cast<double>(r.lowSpeedLimitBytes);
        t.windowStartMs = nowMs;
        t.windowStartBytes = t.receivedBytes;
        if (!slow) return {};
        return fmt::format("slower than {} bytes a second for {} s", r.lowSpeedLimitBytes, r.lowSpeedTimeSeconds);
    }
};

HttpClient::Transfer::~Transfer() {
    if (fetch == nullptr) return;
    fetch->userData = nullptr;  // a late answer finds no transfer
    emscripten_fetch_close(fetch);
}

namespace {

// scheme://host:port/ of a URL: a probe asks the host, not the file.
std::string OriginOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const std::size_t path = url.find('/', scheme + 3);
    return path == std::string::npos ? url + "/" : url.substr(0, path + 1);
}

}  // namespace

void HttpClient::OpenNetwork() { _network = new Network{}; }

void HttpClient::CloseNetwork() {
    delete _network;
    _network = nullptr;
}

void HttpClient::StartNetwork(Transfer& t) {
    const HttpRequest& r = t.request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, t.IsProbe() ? "HEAD" : r.method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = Network::OnDone;
    attr.onerror = Network::OnDone;
    attr.onprogress = Network::OnProgress;
    attr.userData = &t;
    const long total = t.IsProbe() ? t.probeTimeout : r.totalTimeoutSeconds;
    attr.timeoutMSecs = total > 0 ? static_cast<unsigned long>(total) * 1000u : 0u;
    if (!t.IsProbe()) {
        for (const auto& [name, value] : r.headers) {
            t.headerText.push_back(name);
            t.headerText.push_back(value);
        }
        for (const std::string& text : t.headerText) t.headerList.push_back(text.c_str());
        t.headerList.push_back(nullptr);
        attr.requestHeaders = t.headerList.data();
        if (r.method == "POST") {
            attr.requestData = reinterpret_cast<const char*>(r.body.data());
            attr.requestDataSize = r.body.size();
        }
    }
    t.startedMs = t.windowStartMs = emscripten_get_now();
    const std::string url = t.IsProbe() ? OriginOf(r.url) : r.url;
    t.fetch = emscripten_fetch(&attr, url.c_str());
    if (t.fetch == nullptr) Finish(t.id, http_transfer::Failure(r.url, "the browser refused the request"));
}

void HttpClient::PollNetwork() {
    const double now = emscripten_get_now();
    std::vector<std::pair<HttpRequestId, HttpResponse>> done;
    for (auto& [id, transfer] : _running) {
        Transfer& t = *transfer;
        if (t.fetch == nullptr) continue;
        HttpResponse r;
        r.url = t.request.url;
        if (!t.finished) {
            std::string reason = Network::Overdue(t, now);
            if (!reason.empty()) done.emplace_back(id, http_transfer::Failure(r.url, std::move(reason)));
            continue;
        }
        r.status = t.fetch->status;
        if (t.IsProbe()) {
            // Any answer at all means the host is there.
            r.outcome = r.status > 0 ? HttpOutcome::Success : HttpOutcome::Failed;
        } else if (t.tooBig || t.fetch->numBytes > t.request.maxBodyBytes) {
            r.error = fmt::format("response larger than {} bytes", t.request.maxBodyBytes);
        } else if (r.status == 0) {
            r.error = t.fetch->statusText[0] ? fmt::format("network error ({})", t.fetch->statusText) : "network error";
        } else if (r.status >= 400) {
            r.error = http_transfer::StatusError(r.status);
        } else {
            r.outcome = HttpOutcome::Success;
            const auto* data = reinterpret_cast<const std::uint8_t*>(t.fetch->data);
            r.body.assign(data, data + t.fetch->numBytes);
        }
        done.emplace_back(id, std::move(r));
    }
    for (auto& [id, response] : done) Finish(id, std::move(response));
}

void HttpClient::LeaveNetwork(Transfer& t) {
    if (t.fetch == nullptr) return;
    t.fetch->userData = nullptr;
    emscripten_fetch_close(t.fetch);  // aborts it when still running
    t.fetch = nullptr;
}

}  // namespace jigsaw

#endif  // __EMSCRIPTEN__
