#include "platform/net/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/net/Url.h"

namespace jigsaw {

struct HttpClient::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    Callback done;
    ProbeCallback probeDone;  // set for reachability probes
    long probeTimeout = 5;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Bytes body;
    bool tooBig = false;
    FileJobId fileJob = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    bool IsProbe() const { return static_cast<bool>(probeDone); }
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }


// Reason phrases for the statuses a static file host answers with.
const char* Reason(long status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 410: return "Gone";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return status >= 500 ? "Server Error" : "Client Error";
    }
}

}  // namespace

size_t HttpClient::OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->request.maxBodyBytes) {
        t->tooBig = true;
        return 0;  // curl stops the transfer
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

namespace {

HttpResponse Failure(const std::string& url, std::string error) {
    HttpResponse r;
    r.outcome = HttpOutcome::Failed;
    r.url = url;
    r.error = std::move(error);
    return r;
}

// Host and port of a URL as an http:// URL: a probe only opens a TCP connection, without TLS.
bool ProbeUrl(const std::string& url, std::string& out) {
    CURLU* u = curl_url();
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* host = nullptr;
    char* port = nullptr;
    ok = ok && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    ok = ok && curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK;
    if (ok) out = fmt::format("http://{}:{}/", host, port);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return ok;
}

}  // namespace

HttpClient::HttpClient(int maxInFlight) : _maxInFlight(std::max(1, maxInFlight)) {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    _hook = FrameHooks::Add(FrameHooks::Stage::BeginFrame, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    FrameHooks::Remove(_hook);
    for (auto& [id, t] : _running) {
        if (t->easy) curl_multi_remove_handle(Multi(_multi), t->easy);
        if (t->fileJob) AsyncFiles::Cancel(t->fileJob);
    }
    _running.clear();
    for (auto& [t, response] : _finished)
        if (t->easy) curl_multi_remove_handle(Multi(_multi), t->easy);
    _finished.clear();
    curl_multi_cleanup(Multi(_multi));
}

HttpRequestId HttpClient::Get(std::string url, Callback done) {
    HttpRequest request;
    request.url = std::move(url);
    return Send(std::move(request), std::move(done));
}

HttpRequestId HttpClient::Send(HttpRequest request, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->id = _nextId++;
    t->request = std::move(request);
    t->done = std::move(done);
    const HttpRequestId id = t->id;
    _queued.push_back(std::move(t));
    StartQueued();
    return id;
}

void HttpClient::ProbeReachability(const std::string& url, ProbeCallback done, long timeoutSeconds) {
    auto t = std::make_unique<Transfer>();
    t->id = _nextId++;
    t->request.url = url;
    t->probeDone = std::move(done);
    t->probeTimeout = timeoutSeconds;
    Start(std::move(t));
}

int HttpClient::InFlightCount() const {
    return static_cast<int>(std::count_if(_running.begin(), _running.end(),
                                          [](const auto& entry) { return !entry.second->IsProbe(); }));
}

void HttpClient::StartQueued() {
    while (!_queued.empty() && InFlightCount() < _maxInFlight) {
        TransferPtr t = std::move(_queued.front());
        _queued.pop_front();
        Start(std::move(t));
    }
}

void HttpClient::Start(TransferPtr transfer) {
    Transfer& t = *transfer;
    _running.emplace(t.id, std::move(transfer));
    const std::string scheme = Url::Scheme(t.request.url);
    if (scheme == "file") {
        if (t.IsProbe()) Finish(t.id, HttpResponse{HttpOutcome::Success, 0, {}, {}, t.request.url});
        else StartFile(t);
    } else if (scheme == "http" || scheme == "https") {
        StartCurl(t);
    } else {
        Finish(t.id, Failure(t.request.url, "unsupported URL: " + t.request.url));
    }
}

// curl would read a whole file:// inside one perform call; the file worker does it off the frame.
void HttpClient::StartFile(Transfer& t) {
    std::string path;
    std::string error;
    if (!Url::FilePath(t.request.url, path, error)) return Finish(t.id, Failure(t.request.url, error));
    if (t.request.method != "GET") return Finish(t.id, Failure(t.request.url, "file:// supports GET only"));
    // Refused before reading: a file past the cap, or one that may never end (a device, a pipe).
    const std::size_t maxBytes = t.request.maxBodyBytes;
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return Finish(t.id, Failure(t.request.url, "not a regular file: " + path));
    if (const auto size = std::filesystem::file_size(path, code); !code && size > maxBytes)
        return Finish(t.id, Failure(t.request.url, fmt::format("file larger than {} bytes", maxBytes)));
    const HttpRequestId id = t.id;
    std::weak_ptr<int> life = _life;
    t.fileJob = AsyncFiles::Read(path, [this, id, life, maxBytes, url = t.request.url](FileReadResult& r) {
        if (life.expired() || r.error.code == FileErrorCode::Cancelled) return;
        if (!r.IsOk()) return Finish(id, Failure(url, r.error.message));
        if (r.bytes.size() > maxBytes) return Finish(id, Failure(url, fmt::format("file larger than {} bytes", maxBytes)));
        Finish(id, HttpResponse{HttpOutcome::Success, 200, std::move(r.bytes), {}, url});
    });
}

void HttpClient::StartCurl(Transfer& t) {
    const HttpRequest& r = t.request;
    std::string url = r.url;
    if (t.IsProbe() && !ProbeUrl(r.url, url)) return Finish(t.id, Failure(r.url, "malformed URL: " + r.url));
    t.easy = curl_easy_init();
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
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
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        for (const auto& [name, value] : r.headers)
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        if (r.method == "POST") {
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
    }
    const CURLMcode added = curl_multi_add_handle(Multi(_multi), e);
    if (added != CURLM_OK) Finish(t.id, Failure(r.url, curl_multi_strerror(added)));
}

void HttpClient::Poll() {
    StartQueued();
    const bool anyCurl = std::any_of(_running.begin(), _running.end(), [](const auto& x) { return x.second->easy; });
    if (anyCurl) {
        int running = 0;
        curl_multi_perform(Multi(_multi), &running);
        CollectFinishedCurl();
        StartQueued();
    }
    DeliverFinished();
}

void HttpClient::CollectFinishedCurl() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(_multi), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        HttpResponse r;
        r.url = t->request.url;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (t->tooBig || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = fmt::format("response larger than {} bytes", t->request.maxBodyBytes);
        } else if (code != CURLE_OK) {
            const char* detail = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
            r.error = fmt::format("{} (curl error {})", detail, static_cast<int>(code));
        } else if (r.status >= 400) {
            r.error = fmt::format("HTTP {} {}", r.status, Reason(r.status));
        } else {
            r.outcome = HttpOutcome::Success;
            r.body = std::move(t->body);
        }
        Finish(t->id, std::move(r));
    }
}

void HttpClient::Finish(HttpRequestId id, HttpResponse response) {
    const auto it = _running.find(id);
    if (it == _running.end()) return;
    TransferPtr t = std::move(it->second);
    _running.erase(it);
    if (t->easy) curl_multi_remove_handle(Multi(_multi), t->easy);
    _finished.emplace_back(std::move(t), std::move(response));
}

void HttpClient::Abort(HttpRequestId id) {
    const auto queued = std::find_if(_queued.begin(), _queued.end(), [id](const auto& t) { return t->id == id; });
    HttpResponse aborted;
    aborted.outcome = HttpOutcome::Aborted;
    aborted.error = "aborted";
    if (queued != _queued.end()) {
        aborted.url = (*queued)->request.url;
        _finished.emplace_back(std::move(*queued), std::move(aborted));
        _queued.erase(queued);
        return;
    }
    const auto running = _running.find(id);
    if (running == _running.end()) return;
    if (running->second->fileJob) AsyncFiles::Cancel(running->second->fileJob);
    aborted.url = running->second->request.url;
    Finish(id, std::move(aborted));
}

void HttpClient::DeliverFinished() {
    if (_finished.empty()) return;
    std::vector<std::pair<TransferPtr, HttpResponse>> batch;
    batch.swap(_finished);
    for (auto& [t, response] : batch) {
        if (t->IsProbe()) {
            t->probeDone(response.IsOk());
            continue;
        }
        if (!response.IsOk() && !response.IsAborted())
            Log::Debug("http: {} failed: {}", response.url, response.error);
        if (t->done) t->done(response);
    }
}

}  // namespace jigsaw
