/*
 * Collects JSON lines and delivers them twice: to a local file and, if a URL is set, to a server.
 * Append puts each line into _pendingText for the file and into _unsent for the upload. Flush,
 * hooked to the end of the frame, passes the text to AsyncFiles and starts an upload when one is
 * due. One upload runs at a time, and its lines stay at the front of _unsent until OnUploaded
 * reports success.
 */
#include "platform/analytics/AnalyticsSink.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "platform/core/FrameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/AsyncFiles.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/HttpClient.h"

namespace jigsaw {

namespace {

// UTC with milliseconds: 1.25 gives 1970-01-01T00:00:01.250Z. Rounding down keeps the fraction
// positive before 1970 too, so -0.5 becomes second -1 plus 500 ms.
std::string IsoTime(double unixSeconds) {
    const auto whole = static_cast<std::time_t>(std::floor(unixSeconds));
    const int millis = static_cast<int>((unixSeconds - static_cast<double>(whole)) * 1000.0);
    std::tm tm{};
    gmtime_r(&whole, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return fmt::format("{}.{:03}Z", buf, std::clamp(millis, 0, 999));
}

}  // namespace

AnalyticsSink::AnalyticsSink(std::string stream)
    : _stream(std::move(stream)), _http(std::make_unique<HttpClient>(1)) {
    // The hook captures this, so the destructor has to remove it.
    _hook = FrameHooks::Add(FrameHooks::Stage::EndFrame, [this] { Flush(); });
}

AnalyticsSink::~AnalyticsSink() { FrameHooks::Remove(_hook); }

// An empty folder turns the file off: Flush then discards the pending text, while uploads go on.
void AnalyticsSink::SetFolder(const std::string& folder) {
    if (folder.empty()) {
        _path.clear();
        return;
    }
    const FileError e = FileSystem::CreateFolders(folder);
    if (!e.IsOk()) Log::Error("analytics: {}", e.message);
    _path = folder + "/" + _stream + ".jsonl";
}

void AnalyticsSink::SetUpload(AnalyticsUploadSettings settings) {
    // Lines already waiting are kept and go out under the new settings.
    _upload = std::move(settings);
    _failures = 0;
    _nextUploadTime = Time::RealtimeSinceStartup() + _upload.intervalSeconds;
}

void AnalyticsSink::Append(const nlohmann::ordered_json& members) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime(Time::UnixTime());
    for (auto it = members.begin(); it != members.end(); ++it) line[it.key()] = it.value();
    // Without an indent the object stays on one line, as the newline separator requires. Invalid
    // UTF-8 is replaced; the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    _pendingText.append(text).push_back('\n');
    if (_upload.url.empty()) return;
    _unsent.push_back(std::move(text));
    if (static_cast<int>(_unsent.size()) > _upload.maxUnsentLines) {
        const auto drop = _unsent.size() - static_cast<size_t>(_upload.maxUnsentLines);
        _unsent.erase(_unsent.begin(), _unsent.begin() + static_cast<std::ptrdiff_t>(drop));
        // The oldest lines go first, and those are the ones in flight. With 50 in flight and 1
        // dropped, a success must erase 49, or it would remove a line that was never sent.
        _inFlightLines -= std::min(_inFlightLines, static_cast<int>(drop));  // those were in the batch
        Log::Warning("analytics {}: upload backlog full, {} old lines left to the file only", _stream, drop);
    }
}

void AnalyticsSink::Flush() {
    if (!_pendingText.empty() && !_path.empty()) {
        AsyncFiles::Append(_path, Bytes(_pendingText.begin(), _pendingText.end()), [stream = _stream](const FileError& e) {
            if (!e.IsOk()) Log::Error("analytics {}: lines lost: {}", stream, e.message);
        });
    }
    _pendingText.clear();
    StartUploadIfDue();
}

void AnalyticsSink::StartUploadIfDue() {
    if (_upload.url.empty() || _uploading || _unsent.empty()) return;
    // A full batch skips the wait, but not after a failure, or a long backlog would defeat the
    // retry pause.
    const bool batchFull = static_cast<int>(_unsent.size()) >= _upload.batchLines && _failures == 0;
    if (!batchFull && Time::RealtimeSinceStartup() < _nextUploadTime) return;

    const int lines = std::min(static_cast<int>(_unsent.size()), _upload.batchLines);
    HttpRequest request;
    request.url = _upload.url;
    request.method = "POST";
    request.headers = _upload.headers;
    request.headers.emplace_back("Content-Type", "application/x-ndjson");
    request.headers.emplace_back("X-Analytics-Stream", _stream);
    for (int i = 0; i < lines; ++i) {
        request.body.insert(request.body.end(), _unsent[i].begin(), _unsent[i].end());
        request.body.push_back('\n');
    }
    // Set before Send, so OnUploaded finds both values whenever it runs.
    _uploading = true;
    _inFlightLines = lines;
    _http->Send(std::move(request), [this](HttpResponse& r) { OnUploaded(r.IsOk(), r.error); });
}

void AnalyticsSink::OnUploaded(bool ok, const std::string& error) {
    _uploading = false;
    const double now = Time::RealtimeSinceStartup();
    if (ok) {
        // Lines appended during the upload sit behind the batch and stay.
        _unsent.erase(_unsent.begin(), _unsent.begin() + _inFlightLines);
        _failures = 0;
        _nextUploadTime = now + _upload.intervalSeconds;
        return;
    }
    ++_failures;
    // Doubles with each failure in a row: an interval of 30 s gives 30, 60, then 120 s, capped at
    // maxRetrySeconds. The batch is still in _unsent and is sent again.
    const double pause = std::min(_upload.maxRetrySeconds, _upload.intervalSeconds * std::pow(2.0, _failures - 1));
    _nextUploadTime = now + pause;
    Log::Warning("analytics {}: upload failed ({}), retrying in {:.0f} s", _stream, error, pause);
}

}  // namespace jigsaw
