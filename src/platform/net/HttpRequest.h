// net/: HTTP(S) GET and POST through curl's multi interface, polled once a frame so no transfer ever
// blocks a frame; file:// URLs go through the asynchronous file reader behind the same interface;
// a reachability probe for a URL's host. TLS verification is always on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/FileSystem.h"

namespace jigsaw {

using HttpRequestId = std::uint64_t;

struct HttpRequest {
    std::string url;
    std::string method = "GET";  // "GET" or "POST"
    Bytes body;                  // POST only
    std::vector<std::pair<std::string, std::string>> headers;
    long connectTimeoutSeconds = 10;
    // A transfer slower than lowSpeedLimitBytes per second for lowSpeedTimeSeconds fails.
    long lowSpeedLimitBytes = 16;
    long lowSpeedTimeSeconds = 20;
    long totalTimeoutSeconds = 0;  // 0: no overall limit
    std::size_t maxBodyBytes = 64u << 20;
};

enum class HttpOutcome { Success, Failed, Aborted };

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;  // HTTP status; 200 for a file:// read
    Bytes body;
    std::string error;  // readable reason when not Success
    std::string url;

    bool IsOk() const { return outcome == HttpOutcome::Success; }
    bool IsAborted() const { return outcome == HttpOutcome::Aborted; }
};

}  // namespace jigsaw
