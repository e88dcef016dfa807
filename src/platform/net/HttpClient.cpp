/*
 * Takes each request from the queue through running to finished. Send queues it, StartQueued
 * starts as many as the cap allows, and Start hands each one to the file worker or the network by
 * its scheme. Success, failure and abort all end the same way: the transfer moves to _finished
 * with a response, and DeliverFinished calls back from Poll.
 */
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/Url.h"

namespace jigsaw {

namespace http_transfer {

namespace {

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
        // Other statuses fall back to their class: 418 gives "Client Error", 507 gives "Server
        // Error".
        default: return status >= 500 ? "Server Error" : "Client Error";
    }
}

}  // namespace

HttpResponse Failure(const std::string& url, std::string error) {
    HttpResponse r;
    r.outcome = HttpOutcome::Failed;
    r.url = url;
    r.error = std::move(error);
    return r;
}

std::string StatusError(long status) { return fmt::format("HTTP {} {}", status, Reason(status)); }

}  // namespace http_transfer

using http_transfer::Failure;

// A cap below 1 would leave queued requests waiting for ever.
HttpClient::HttpClient(int maxInFlight) : _maxInFlight(std::max(1, maxInFlight)) {
    OpenNetwork();
    _hook = FrameHooks::Add(FrameHooks::Stage::BeginFrame, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    // The hook holds this, so it goes first and no poll can reach a client being torn down.
    FrameHooks::Remove(_hook);
    for (auto& [id, t] : _running) {
        LeaveNetwork(*t);
        if (t->fileJob) AsyncFiles::Cancel(t->fileJob);
    }
    _running.clear();
    for (auto& [t, response] : _finished) LeaveNetwork(*t);
    _finished.clear();
    // Closed last because LeaveNetwork above still uses the network.
    CloseNetwork();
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
    // Read before the move below, which leaves t empty.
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
    // Bypasses the queue, so a probe does not wait behind downloads.
    Start(std::move(t));
}

int HttpClient::InFlightCount() const {
    return static_cast<int>(std::count_if(_running.begin(), _running.end(),
                                          [](const auto& entry) { return !entry.second->IsProbe(); }));
}

// With a cap of 4 and 3 running, one more starts. A transfer that fails at once leaves _running
// again, so the loop goes on to the next.
void HttpClient::StartQueued() {
    while (!_queued.empty() && InFlightCount() < _maxInFlight) {
        TransferPtr t = std::move(_queued.front());
        _queued.pop_front();
        Start(std::move(t));
    }
}

void HttpClient::Start(TransferPtr transfer) {
    Transfer& t = *transfer;
    // Registered before anything can fail, because Finish looks the id up in _running and ignores
    // one it does not find. The reference t stays valid, as only the pointer moves.
    _running.emplace(t.id, std::move(transfer));
    const std::string scheme = Url::Scheme(t.request.url);
    if (scheme == "file") {
        if (t.IsProbe()) Finish(t.id, HttpResponse{HttpOutcome::Success, 0, {}, {}, t.request.url});
        else StartFile(t);
    } else if (scheme == "http" || scheme == "https") {
        StartNetwork(t);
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
    // If the size cannot be had, as for a missing file, code is set and the read below reports the
    // error.
    if (const auto size = std::filesystem::file_size(path, code); !code && size > maxBytes)
        return Finish(t.id, Failure(t.request.url, fmt::format("file larger than {} bytes", maxBytes)));
    const HttpRequestId id = t.id;
    // The completion may come after the transfer or the client is gone. It therefore carries the
    // id and a weak pointer, not the Transfer: an expired pointer drops the result, and Finish
    // ignores an id that is no longer running.
    std::weak_ptr<int> life = _life;
    t.fileJob = AsyncFiles::Read(path, [this, id, life, maxBytes, url = t.request.url](FileReadResult& r) {
        if (life.expired() || r.error.code == FileErrorCode::Cancelled) return;
        if (!r.IsOk()) return Finish(id, Failure(url, r.error.message));
        // Checked again because the file may have grown since its size was taken.
        if (r.bytes.size() > maxBytes) return Finish(id, Failure(url, fmt::format("file larger than {} bytes", maxBytes)));
        Finish(id, HttpResponse{HttpOutcome::Success, 200, std::move(r.bytes), {}, url});
    });
}

// The first StartQueued lets waiting requests take part in this network poll; the second fills the
// slots it freed. Delivery comes last so that transfers finishing in this poll are called back in
// the same frame.
void HttpClient::Poll() {
    StartQueued();
    PollNetwork();
    StartQueued();
    DeliverFinished();
}

void HttpClient::Finish(HttpRequestId id, HttpResponse response) {
    const auto it = _running.find(id);
    // An id already finished or aborted is ignored, so a late file completion cannot add a second
    // response.
    if (it == _running.end()) return;
    TransferPtr t = std::move(it->second);
    _running.erase(it);
    LeaveNetwork(*t);
    _finished.emplace_back(std::move(t), std::move(response));
}

void HttpClient::Abort(HttpRequestId id) {
    const auto queued = std::find_if(_queued.begin(), _queued.end(), [id](const auto& t) { return t->id == id; });
    HttpResponse aborted;
    aborted.outcome = HttpOutcome::Aborted;
    aborted.error = "aborted";
    // A queued transfer has not joined the network or started a read, so it goes straight to
    // _finished.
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
    // Callbacks may send or abort requests, which can append to _finished. Swapping it out keeps
    // this loop's vector stable and leaves the new entries for the next poll.
    std::vector<std::pair<TransferPtr, HttpResponse>> batch;
    batch.swap(_finished);
    for (auto& [t, response] : batch) {
        if (t->IsProbe()) {
            t->probeDone(response.IsOk());
            continue;
        }
        // An abort was asked for, so it is not logged as a failure.
        if (!response.IsOk() && !response.IsAborted())
            Log::Debug("http: {} failed: {}", response.url, response.error);
        if (t->done) t->done(response);
    }
}

}  // namespace jigsaw
