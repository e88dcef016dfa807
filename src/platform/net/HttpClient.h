// A set of HTTP transfers with a cap on how many run at once; requests beyond the cap wait in order.
// Each client polls itself at the beginning of every frame (a FrameHooks hook it registers); tests
// may call Poll() directly. Callbacks run on the main thread inside Poll or a file-completion pump,
// never inside Send or Abort. Destroying a client drops its transfers without calling back.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace jigsaw {

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse&)>;
    using ProbeCallback = std::function<void(bool reachable)>;

    explicit HttpClient(int maxInFlight = 4);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, Callback done);
    HttpRequestId Get(std::string url, Callback done);
    // The callback gets HttpOutcome::Aborted at the next poll; unknown or finished ids are ignored.
    void Abort(HttpRequestId id);
    void Poll();

    void SetMaxInFlight(int count) { _maxInFlight = count < 1 ? 1 : count; }
    int MaxInFlight() const { return _maxInFlight; }
    int InFlightCount() const;
    int QueuedCount() const { return static_cast<int>(_queued.size()); }

    // Whether a connection to the URL's host and port can be opened (no request is sent);
    // file:// URLs are always reachable. Not counted against the cap.
    void ProbeReachability(const std::string& url, ProbeCallback done, long timeoutSeconds = 5);

private:
    struct Transfer;
    // The transport: curl's multi interface (HttpClientCurl.cpp) or the browser's fetch
    // (HttpClientFetch.cpp), chosen at build time.
    struct Network;
    using TransferPtr = std::unique_ptr<Transfer>;

    void Start(TransferPtr transfer);
    void StartFile(Transfer& t);
    void StartQueued();
    void Finish(HttpRequestId id, HttpResponse response);
    void DeliverFinished();
    void OpenNetwork();
    void CloseNetwork();
    void StartNetwork(Transfer& t);
    // Advances the transfers on the network and finishes those that are done.
    void PollNetwork();
    // A transfer leaves the network, finished or aborted.
    void LeaveNetwork(Transfer& t);

    Network* _network = nullptr;  // owned: OpenNetwork makes it, CloseNetwork frees it
    int _maxInFlight;
    int _hook = 0;
    HttpRequestId _nextId = 1;
    std::deque<TransferPtr> _queued;
    std::unordered_map<HttpRequestId, TransferPtr> _running;
    std::vector<std::pair<TransferPtr, HttpResponse>> _finished;
    std::shared_ptr<int> _life = std::make_shared<int>(0);  // file completions check it
};

}  // namespace jigsaw
