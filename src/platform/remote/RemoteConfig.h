// The remote configuration service. Every value is text: defaults set by the game, entries fetched
// from the configured URL (a document {"entries": {"key": "text"}}), and the activated entries that
// reads see. The last fetched entries, the activated ones and the fetch time are kept in
// <data>/remote-config.json with the URL they came from, so a launch without network reads what the
// last one activated from the same URL, and a new URL is fetched at once. A fetched document passes
// the game's document check before it replaces anything; a failed or rejected fetch keeps the last
// good one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/remote/RemoteConfigValue.h"

namespace jigsaw {

class HttpClient;

enum class RemoteFetchStatus { NoFetchYet, Success, Failure, Pending };

const char* ToString(RemoteFetchStatus status);

class RemoteConfig {
public:
    using DefaultValue = std::variant<bool, std::int64_t, std::string>;
    using Defaults = std::vector<std::pair<std::string, DefaultValue>>;
    using Entries = std::map<std::string, std::string>;
    // Judges a fetched, parsed document: done("") accepts it, any other text is why it is rejected.
    // done may run later (on the main thread).
    using DocumentCheck =
        std::function<void(const Entries& entries, std::function<void(std::string rejection)> done)>;

    // A configuration document holds the whole catalogue as text: 100,000 pictures listed in the main
    // list, a category and a collection come to about 20 MB.
    static constexpr std::size_t DocumentBodyCap = std::size_t{32} << 20;

    static RemoteConfig& Instance();

    // Start-up: the document URL (http, https or file) and the cache file; loads the cache.
    void Configure(std::string url, std::string cachePath);
    // Tests: forget everything (defaults, entries, status, the document check).
    void Reset();
    void SetDocumentCheck(DocumentCheck check) { _documentCheck = std::move(check); }

    // Bools become "true"/"false", integers decimal text. done(true) at the next pump.
    void SetDefaultsAsync(const Defaults& defaults, std::function<void(bool ok)> done);
    // Entries fetched less than cacheExpirySeconds ago are served from the cache without a request.
    // done gets the new LastFetchStatus (Success or Failure) on the main thread.
    void FetchAsync(double cacheExpirySeconds, std::function<void(RemoteFetchStatus)> done);
    // Makes the last fetched entries the ones reads see; done(true) when that changed anything.
    void ActivateAsync(std::function<void(bool changed)> done);

    RemoteFetchStatus LastFetchStatus() const { return _status; }
    // Unix seconds of the last successful fetch from the server; 0 when never.
    double LastFetchTime() const { return _fetchTime; }
    const std::string& LastFetchError() const { return _fetchError; }

    RemoteConfigValue GetValue(const std::string& key) const;
    std::string GetString(const std::string& key) const { return GetValue(key).text; }
    bool GetBoolean(const std::string& key) const;
    std::int64_t GetLong(const std::string& key) const;
    // Every key with a default or an activated entry, in name order.
    std::vector<std::string> Keys() const;

private:
    RemoteConfig();
    ~RemoteConfig();
    void LoadCache();
    void SaveCache();
    void CompleteFetch(RemoteFetchStatus status, std::string error);
    void DocumentArrived(Entries entries);
    void AcceptDocument(Entries entries);
    bool ParseDocument(const std::string& text, Entries& out, std::string& error) const;

    std::string _url;
    std::string _cachePath;
    std::unique_ptr<HttpClient> _http;
    Entries _defaults;
    Entries _fetched;
    Entries _active;
    std::string _fetchedUrl;  // the URL _fetched and _active came from
    bool _hasFetched = false;
    double _fetchTime = 0.0;
    RemoteFetchStatus _status = RemoteFetchStatus::NoFetchYet;
    std::string _fetchError;
    std::vector<std::function<void(RemoteFetchStatus)>> _waiting;
    DocumentCheck _documentCheck;
    int _generation = 0;  // a check that answers after Reset() is ignored
};

}  // namespace jigsaw
