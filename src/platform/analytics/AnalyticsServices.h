// The three analytics services the game reports to. Event names and parameter texts are written as
// the game gives them; each service is a stream of its own (see AnalyticsSink).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace jigsaw {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// The event log of the remote services backend. Collection is off until switched on; events logged
// while it is off are dropped. Lines carry the user properties.
class EventLogService {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();
    // Parameters keep the given order.
    static void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {});
    static AnalyticsSink& Sink();
};

// Product analytics: needs an API key (32 hexadecimal characters) before it takes events. The key
// goes out only as an upload header; it is never logged or written to a line.
class ProductAnalyticsService {
public:
    // False (with the reason) for a missing or malformed key; the service stays off.
    static bool Initialize(const std::string& apiKey, std::string& error);
    // With the key from AnalyticsSettings.
    static bool Initialize(std::string& error);
    static bool IsInitialized();
    static void SetLogging(bool enabled);
    // Dropped unless initialised.
    static void LogEvent(std::string_view name, const AnalyticsParameters& properties = {});
    static AnalyticsSink& Sink();
    static void Reset();
};

struct AdRevenue {
    std::string adNetwork;
    std::string adUnit;
    std::string adFormat;   // "banner", "interstitial", "rewarded"
    std::string placement;
    double revenue = 0.0;
    std::string currency = "USD";
    std::string precision;  // as the mediation reports it, e.g. "estimated"
};

// Advert revenue only.
class AdRevenueService {
public:
    static void Report(const AdRevenue& revenue);
    static AnalyticsSink& Sink();
};

// Start-up: the folder of the streams and the optional upload for all three.
struct AnalyticsSettings {
    std::string folder;     // <data>/analytics
    std::string uploadUrl;  // empty: files only
    std::string productAnalyticsApiKey;
};

class AnalyticsServices {
public:
    static void Configure(const AnalyticsSettings& settings);
    // Writes this frame's lines now (shutdown).
    static void FlushAll();
};

}  // namespace jigsaw
