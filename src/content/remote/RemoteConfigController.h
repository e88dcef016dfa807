// The game's remote configuration: a built-in default for every tunable, the fetch from the remote
// configuration service, and the apply pass that pushes the values to their users (the picture
// cache and catalogue, AppController's economy and boosters, the feature flags in the store, the ad
// schedule). A launch applies twice: once on what the service already holds, once after the fetch.
// A fetched document whose picture catalogue is unplayable is refused (RemoteDocumentCheck) and the
// second pass runs on the last good one.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "content/config/ConfigJson.h"
#include "content/remote/RemoteDocumentCheck.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/scene/Event.h"

namespace jigsaw {

class RemoteConfigController {
public:
    using Defaults = RemoteConfig::Defaults;

    static RemoteConfigController& Instance();

    // Registers the defaults and starts the flow: defaults, apply, fetch, activate, apply.
    void InitializeRemoteConfigAsync();

    std::string GetStringValue(const std::string& key) const;
    bool GetBooleanValue(const std::string& key) const;
    std::int64_t GetInt(const std::string& key) const;
    std::int64_t GetBooleanInt(const std::string& key) const { return GetInt(key); }

    // The parsed document of a JSON key. When it does not parse, the built-in default is parsed
    // instead unless an earlier pass already handed out a value for the key; none means "keep
    // what you have".
    template <class T>
    std::optional<T> GetRemotesConfig(const std::string& key, std::string_view /*localPath*/ = {}) {
        std::optional<T> config = TryDeserializeConfigJson<T>(GetStringValue(key));
        if (!config && !_appliedJsonKeys.count(key)) config = TryDeserializeConfigJson<T>(DefaultText(key));
        if (config) _appliedJsonKeys.insert(key);
        return config;
    }
    template <class T>
    static std::optional<T> TryDeserializeConfigJson(std::string_view text) {
        return ConfigJson::TryDeserialize<T>(text);
    }

    const Defaults& RemoteConfigDefaults() const { return _defaults; }
    bool Initialized() const { return _initialized; }

    // The built-in defaults in registration order (JSON defaults read from the built-in resources).
    static Defaults BuildDefaults();
    // One apply pass over what the service holds now.
    void InitializeRemoteParamsFromConfig();

    static inline Event<> OnDefaultRemoteConfigInitialized;
    static inline Event<> OnRemoteConfigInitialized;
    // The ad scheduler's interstitial-after-play rule (flag, games between interstitials).
    static inline Event<bool, int> OnInterstitialShowingAfterPlay;

    // Tests: a fresh controller.
    void Reset();

private:
    RemoteConfigController() = default;
    std::string DefaultText(const std::string& key) const;
    void DefaultValuesLoaded(bool completed);
    void FetchDataAsync();
    void FetchComplete(RemoteFetchStatus status);
    int GetDecimalOrDefault(const std::string& key) const;
    void ApplyCatalogue();
    void ApplyFlags();

    Defaults _defaults;
    RemoteDocumentCheck _documentCheck;
    std::set<std::string> _appliedJsonKeys;
    bool _initialized = false;
};

}  // namespace jigsaw
