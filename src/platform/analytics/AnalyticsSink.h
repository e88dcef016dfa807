// analytics/: the event-log, product analytics and ad-revenue services. Each appends one JSON object
// a line to <data>/analytics/<stream>.jsonl and, when an upload URL is set, posts the lines in
// batches; a failed upload is retried later with a growing pause. Nothing here blocks a frame:
// lines are written by the file worker once per frame and uploads go through the HTTP client.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace jigsaw {

class HttpClient;

struct AnalyticsUploadSettings {
    std::string url;  // empty: no upload
    std::vector<std::pair<std::string, std::string>> headers;
    double intervalSeconds = 30.0;  // real time between uploads
    double maxRetrySeconds = 300.0;
    int batchLines = 200;
    int maxUnsentLines = 5000;  // older lines are dropped (they stay in the file)
};

class AnalyticsSink {
public:
    // stream: "event-log", "product-analytics", "ad-revenue".
    explicit AnalyticsSink(std::string stream);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // The folder (created when missing) that holds <stream>.jsonl; empty: lines are kept for upload only.
    void SetFolder(const std::string& folder);
    void SetUpload(AnalyticsUploadSettings settings);

    // Adds "time" (UTC, ISO 8601) in front of the given members.
    void Append(const nlohmann::ordered_json& members);
    // End of frame: hands this frame's lines to the file worker and starts an upload when due.
    void Flush();

    const std::string& Stream() const { return _stream; }
    const std::string& FilePath() const { return _path; }
    int UnsentCount() const { return static_cast<int>(_unsent.size()); }
    bool IsUploading() const { return _uploading; }

private:
    void StartUploadIfDue();
    void OnUploaded(bool ok, const std::string& error);

    std::string _stream;
    std::string _path;
    std::string _pendingText;  // this frame's lines
    std::vector<std::string> _unsent;
    AnalyticsUploadSettings _upload;
    std::unique_ptr<HttpClient> _http;
    bool _uploading = false;
    int _inFlightLines = 0;  // the first lines of _unsent are being uploaded
    int _failures = 0;
    double _nextUploadTime = 0.0;
    int _hook = 0;
};

}  // namespace jigsaw
