/*
 * Holds text entries in three layers, defaults, fetched and active, and moves a document through
 * them. FetchAsync requests it, ParseDocument and the optional document check judge it,
 * AcceptDocument stores it as fetched, and ActivateAsync copies it to active, which GetValue reads
 * ahead of the defaults. A fetch alone therefore changes nothing a reader sees. Accepting and
 * activating both write the cache file, which Configure reads back. Callers of FetchAsync share
 * one waiting list, which CompleteFetch empties.
 */
#include "platform/remote/RemoteConfig.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/HttpClient.h"
#include "platform/remote/RemoteServices.h"
#include "platform/store/NumberText.h"

namespace jigsaw {

namespace {

// The cache file: what one URL served.
struct CacheFile {
    std::string url;
    double fetchTime = 0.0;
    bool hasFetched = false;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    // These names are the keys in the cache file, so renaming one loses what an earlier run saved
    // under it.
    void Describe(JsonRecord& r) {
        r.Member("url", url).Member("fetchTime", fetchTime).Member("hasFetched", hasFetched);
        r.Member("fetched", fetched).Member("active", active);
    }
};

std::string DefaultText(const RemoteConfig::DefaultValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&v)) return NumberText::FormatInt(*i);
    // Needs no test: the bool and integer cases have returned, so only the string is left.
    return std::get<std::string>(v);
}

}  // namespace

const char* ToString(RemoteFetchStatus status) {
    switch (status) {
        case RemoteFetchStatus::NoFetchYet: return "NoFetchYet";
        case RemoteFetchStatus::Success: return "Success";
        case RemoteFetchStatus::Failure: return "Failure";
        case RemoteFetchStatus::Pending: return "Pending";
    }
    return "Unknown";
}

RemoteConfig& RemoteConfig::Instance() {
    static RemoteConfig instance;
    return instance;
}

RemoteConfig::RemoteConfig() : _http(std::make_unique<HttpClient>(1)) {}
RemoteConfig::~RemoteConfig() = default;

// _url is set before LoadCache, which compares it with the cached one. A cache that is missing,
// broken or from another URL leaves the entries as they were.
void RemoteConfig::Configure(std::string url, std::string cachePath) {
    _url = std::move(url);
    _cachePath = std::move(cachePath);
    LoadCache();
}

void RemoteConfig::Reset() {
    _http = std::make_unique<HttpClient>(1);  // drops a fetch in flight
    _url.clear();
    _cachePath.clear();
    _defaults.clear();
    _fetched.clear();
    _active.clear();
    _fetchedUrl.clear();
    _hasFetched = false;
    _fetchTime = 0.0;
    _status = RemoteFetchStatus::NoFetchYet;
    _fetchError.clear();
    // Callers still waiting are dropped here without their callbacks being run.
    _waiting.clear();
    _documentCheck = nullptr;
    ++_generation;
}

// Start-up only, before the first frame: a small file read once.
void RemoteConfig::LoadCache() {
    if (_cachePath.empty() || !FileSystem::Exists(_cachePath)) return;
    Bytes bytes;
    const FileError e = FileSystem::ReadAll(_cachePath, bytes);
    if (!e.IsOk()) {
        Log::Error("remote config: cannot read the cache: {}", e.message);
        return;
    }
    const auto cache = Json::FromText<CacheFile>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!cache.IsOk()) {
        Log::Error("remote config: ignoring a broken cache {}: {}", _cachePath, cache.error);
        return;
    }
    // After this return _hasFetched is still false at start-up, so the next FetchAsync cannot be
    // answered from the cache, however long its expiry.
    if (cache.value.url != _url) {
        Log::Info("remote config: the cache holds the document of {}, not of {}; fetching anew",
                  cache.value.url.empty() ? "an unnamed URL" : cache.value.url, _url);
        return;
    }
    _fetchedUrl = cache.value.url;
    _fetched = cache.value.fetched;
    _active = cache.value.active;
    _hasFetched = cache.value.hasFetched;
    _fetchTime = cache.value.fetchTime;
}

void RemoteConfig::SaveCache() {
    if (_cachePath.empty()) return;
    // Filled by position, so the order must follow CacheFile's fields; fetched and active have the
    // same type and would swap silently. The URL saved is _fetchedUrl, the one these entries
    // belong to, which can differ from _url.
    CacheFile cache{_fetchedUrl, _fetchTime, _hasFetched, _fetched, _active};
    const std::string text = Json::ToText(cache, 1);
    AsyncFiles::Write(_cachePath, Bytes(text.begin(), text.end()), [path = _cachePath](const FileError& e) {
        if (!e.IsOk()) Log::Error("remote config: cannot save the cache: {}", e.message);
    });
}

void RemoteConfig::SetDefaultsAsync(const Defaults& defaults, std::function<void(bool)> done) {
    // Overwrites key by key, so defaults from earlier calls stay unless named again. They are
    // readable on return; only done waits for the queue.
    for (const auto& [key, value] : defaults) _defaults[key] = DefaultText(value);
    MainThreadQueue::Post([done = std::move(done)] {
        if (done) done(true);
    });
}

void RemoteConfig::FetchAsync(double cacheExpirySeconds, std::function<void(RemoteFetchStatus)> done) {
    // Queued before the Pending test, so a caller that joins a running fetch is answered with it;
    // its own cacheExpirySeconds is then not looked at.
    _waiting.push_back(std::move(done));
    if (_status == RemoteFetchStatus::Pending) return;  // joins the fetch in flight
    _status = RemoteFetchStatus::Pending;

    const double age = Time::UnixTime() - _fetchTime;
    // With an expiry of 3600, entries 1200 s old are served again and entries 3600 s old are not;
    // an expiry of 0 never matches. A negative age, from a clock set back, counts as expired.
    if (_hasFetched && _fetchedUrl == _url && age >= 0.0 && age < cacheExpirySeconds) {
        // Posted, not called, so done does not run inside this call and the status reads Pending
        // until the pump.
        MainThreadQueue::Post([this] { CompleteFetch(RemoteFetchStatus::Success, {}); });
        return;
    }
    // Tested after the cache, so fresh enough entries still give Success while remote services are
    // unavailable.
    std::string refusal;
    if (!RemoteServices::IsAvailable()) refusal = "remote services are not available";
    else if (_url.empty()) refusal = "no remote configuration URL is set";
    if (!refusal.empty()) {
        MainThreadQueue::Post([this, refusal] { CompleteFetch(RemoteFetchStatus::Failure, refusal); });
        return;
    }
    Log::Debug("remote config: fetching {}", _url);
    HttpRequest request;
    request.url = _url;
    request.maxBodyBytes = DocumentBodyCap;
    _http->Send(std::move(request), [this](HttpResponse& r) {
        Entries entries;
        // Starts as the transfer's own error; ParseDocument replaces it when the body arrived but
        // is malformed.
        std::string error = r.error;
        if (r.IsOk() && ParseDocument(std::string(r.body.begin(), r.body.end()), entries, error))
            return DocumentArrived(std::move(entries));
        CompleteFetch(RemoteFetchStatus::Failure, error);
    });
}

// The check may answer after this function has returned, so the callback shares ownership of the
// entries and keeps its own copy of the generation. It must answer exactly once: until then the
// status stays Pending and further fetches only join the waiting list, and an acceptance moves the
// entries out.
void RemoteConfig::DocumentArrived(Entries entries) {
    if (!_documentCheck) return AcceptDocument(std::move(entries));
    auto document = std::make_shared<Entries>(std::move(entries));
    const int generation = _generation;
    _documentCheck(*document, [this, document, generation](std::string rejection) {
        if (generation != _generation) return;
        if (!rejection.empty()) return CompleteFetch(RemoteFetchStatus::Failure, "document rejected: " + rejection);
        AcceptDocument(std::move(*document));
    });
}

// The URL and time are set before SaveCache, which writes them. CompleteFetch comes last, so a
// callback that calls ActivateAsync already finds the new entries.
void RemoteConfig::AcceptDocument(Entries entries) {
    _fetched = std::move(entries);
    _fetchedUrl = _url;
    _hasFetched = true;
    _fetchTime = Time::UnixTime();
    SaveCache();
    CompleteFetch(RemoteFetchStatus::Success, {});
}

bool RemoteConfig::ParseDocument(const std::string& text, Entries& out, std::string& error) const {
    auto parsed = Json::Parse(text);
    if (!parsed.IsOk()) {
        error = "bad remote configuration document: " + parsed.error;
        return false;
    }
    const nlohmann::json& doc = parsed.value;
    // The order matters: doc is const, and indexing a const JSON object by a key it lacks is
    // undefined, so contains goes first.
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
        error = "bad remote configuration document: no \"entries\" object";
        return false;
    }
    // Values are texts; a number, bool or nested document written without quotes is taken as its text.
    for (auto it = doc["entries"].begin(); it != doc["entries"].end(); ++it)
        out[it.key()] = it->is_string() ? it->get<std::string>() : Json::Dump(*it);
    return true;
}

void RemoteConfig::CompleteFetch(RemoteFetchStatus status, std::string error) {
    _status = status;
    _fetchError = std::move(error);
    if (status == RemoteFetchStatus::Failure) Log::Warning("remote config: fetch failed: {}", _fetchError);
    std::vector<std::function<void(RemoteFetchStatus)>> waiting;
    // Emptied before any callback runs. A callback may call FetchAsync again: the status is no
    // longer Pending, so that starts a new fetch and adds to _waiting without disturbing this
    // loop.
    waiting.swap(_waiting);
    for (auto& done : waiting)
        if (done) done(status);
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    // Whole maps are compared, so activating the same entries twice writes no file and reports
    // false the second time.
    const bool changed = _hasFetched && _fetched != _active;
    if (changed) {
        _active = _fetched;
        SaveCache();
    }
    MainThreadQueue::Post([done = std::move(done), changed] {
        if (done) done(changed);
    });
}

// An active entry wins even when its text is empty; a default only stands in for a key the active
// entries lack.
RemoteConfigValue RemoteConfig::GetValue(const std::string& key) const {
    if (const auto it = _active.find(key); it != _active.end()) return {it->second, RemoteValueSource::Remote};
    if (const auto it = _defaults.find(key); it != _defaults.end()) return {it->second, RemoteValueSource::Default};
    return {};
}

bool RemoteConfig::GetBoolean(const std::string& key) const {
    const RemoteConfigValue v = GetValue(key);
    bool out = false;
    // Empty text parses as false, so it draws no warning.
    if (!RemoteConfigValue::TryParseBoolean(v.text, out))
        Log::Warning("remote config: '{}' = '{}' is not a boolean; reading false", key, v.text);
    return out;
}

std::int64_t RemoteConfig::GetLong(const std::string& key) const {
    const RemoteConfigValue v = GetValue(key);
    std::int64_t out = 0;
    if (!RemoteConfigValue::TryParseLong(v.text, out)) {
        if (!v.text.empty()) Log::Warning("remote config: '{}' = '{}' is not an integer; reading 0", key, v.text);
        // Set again so the result does not depend on what a failed parse left in out.
        out = 0;
    }
    return out;
}

std::vector<std::string> RemoteConfig::Keys() const {
    // Serves as a sorted set: a key with both a default and an active entry is listed once.
    std::map<std::string, bool> all;
    for (const auto& [k, v] : _defaults) all[k] = true;
    for (const auto& [k, v] : _active) all[k] = true;
    std::vector<std::string> keys;
    for (const auto& [k, v] : all) keys.push_back(k);
    return keys;
}

}  // namespace jigsaw
