// The state of one transfer of an HttpClient, shared by the client and its transport (curl on desktop
// and Android: HttpClientCurl.cpp; the browser's fetch: HttpClientFetch.cpp). Internal to net/.
#pragma once

#include <string>
#include <vector>

#include "platform/files/AsyncFiles.h"
#include "platform/net/HttpClient.h"

#ifdef __EMSCRIPTEN__
struct emscripten_fetch_t;
#else
#include <curl/curl.h>
#endif

namespace jigsaw {

struct HttpClient::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    Callback done;
    ProbeCallback probeDone;  // set for reachability probes
    long probeTimeout = 5;
    Bytes body;
    bool tooBig = false;
    FileJobId fileJob = 0;
#ifdef __EMSCRIPTEN__
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerText;  // what headerList points into
    std::vector<const char*> headerList;  // name, value, ..., nullptr
    bool finished = false;                // the browser answered or gave up
    double startedMs = 0.0;
    double windowStartMs = 0.0;           // the low-speed check's current window
    std::size_t windowStartBytes = 0;
    std::size_t receivedBytes = 0;
#else
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
#endif

    bool IsProbe() const { return static_cast<bool>(probeDone); }
    ~Transfer();  // defined by the transport
};

namespace http_transfer {

HttpResponse Failure(const std::string& url, std::string error);
// "HTTP 404 Not Found" for a status of 400 or more.
std::string StatusError(long status);

}  // namespace http_transfer

}  // namespace jigsaw
