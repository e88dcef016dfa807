/*
 * Turns events and advert revenue into JSON objects and hands them to three separate sinks, one
 * per service. One static ServicesState holds the switches and the API key: each LogEvent checks
 * its own switch first and drops the event if it is off, while revenue reports have no switch.
 * Configure has to run before the Initialize without a key, because it stores the key and the
 * upload flag which that call relies on.
 */
#include "platform/analytics/AnalyticsServices.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/remote/UserProperties.h"

namespace jigsaw {

namespace {

struct ServicesState {
    bool collection = false;
    bool productReady = false;
    bool productLogging = false;
    // Configure stores the key unchecked; Initialize is what tests its form.
    std::string apiKey;
    // True once an upload URL is configured, which makes the API key mandatory.
    bool uploads = false;
};

ServicesState& State() {
    static ServicesState state;
    return state;
}

// Never destroyed: their frame hooks must outlive every static.
AnalyticsSink& MakeSink(const char* stream) { return *new AnalyticsSink(stream); }

// Starts from an empty object, so no parameters give {} and not null. A repeated name keeps its
// first position and takes the last value: a=1, b=2, a=3 becomes a=3, b=2.
nlohmann::ordered_json ParametersJson(const AnalyticsParameters& parameters) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) j[name] = value;
    return j;
}

bool IsApiKey(const std::string& key) {
    if (key.size() != 32) return false;
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold.
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

void EventLogService::SetAnalyticsCollectionEnabled(bool enabled) { State().collection = enabled; }
bool EventLogService::IsCollectionEnabled() { return State().collection; }

AnalyticsSink& EventLogService::Sink() {
    static AnalyticsSink& sink = MakeSink("event-log");
    return sink;
}

void EventLogService::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    if (!State().collection) return;
    nlohmann::ordered_json line;
    line["event"] = name;
    // Empty parameters and user properties are left out of the line altogether.
    if (!parameters.empty()) line["params"] = ParametersJson(parameters);
    if (!UserProperties::All().empty()) line["user"] = UserProperties::All();
    Sink().Append(line);
}

bool ProductAnalyticsService::Initialize(const std::string& apiKey, std::string& error) {
    ServicesState& s = State();
    // Cleared first, so a failed second call leaves the service off even if it was on before.
    s.productReady = false;
    // The key only authenticates uploads: with none configured the events stay in the local file.
    if (apiKey.empty() && !s.uploads) {
        s.productReady = true;
        return true;
    }
    // A key that is given must be well formed even when nothing is uploaded; only an empty one
    // gets through above.
    if (!IsApiKey(apiKey)) {
        error = apiKey.empty() ? "no product analytics API key is set"
                               : "the product analytics API key is not 32 hexadecimal characters";
        return false;
    }
    s.apiKey = apiKey;
    s.productReady = true;
    return true;
}

bool ProductAnalyticsService::Initialize(std::string& error) {
    const std::string key = State().apiKey;
    return Initialize(key, error);
}

bool ProductAnalyticsService::IsInitialized() { return State().productReady; }
void ProductAnalyticsService::SetLogging(bool enabled) { State().productLogging = enabled; }

AnalyticsSink& ProductAnalyticsService::Sink() {
    static AnalyticsSink& sink = MakeSink("product-analytics");
    return sink;
}

void ProductAnalyticsService::LogEvent(std::string_view name, const AnalyticsParameters& properties) {
    if (!State().productReady) return;
    if (State().productLogging) Log::Debug("product analytics: {}", name);
    nlohmann::ordered_json line;
    line["event"] = name;
    // Written even when empty, unlike the event log's parameters.
    line["properties"] = ParametersJson(properties);
    Sink().Append(line);
}

// Leaves the key and the upload flag in place, so the service can be initialised again without
// another Configure.
void ProductAnalyticsService::Reset() {
    State().productReady = false;
    State().productLogging = false;
}

AnalyticsSink& AdRevenueService::Sink() {
    static AnalyticsSink& sink = MakeSink("ad-revenue");
    return sink;
}

void AdRevenueService::Report(const AdRevenue& r) {
    nlohmann::ordered_json line;
    line["network"] = r.adNetwork;
    line["adUnit"] = r.adUnit;
    line["format"] = r.adFormat;
    line["placement"] = r.placement;
    line["revenue"] = r.revenue;
    line["currency"] = r.currency;
    if (!r.precision.empty()) line["precision"] = r.precision;
    Sink().Append(line);
}

void AnalyticsServices::Configure(const AnalyticsSettings& settings) {
    State().apiKey = settings.productAnalyticsApiKey;
    State().uploads = !settings.uploadUrl.empty();
    // Asking for the sinks creates them if this is their first use. Each gets its own copy of the
    // upload settings, and an empty URL turns uploading off.
    for (AnalyticsSink* sink : {&EventLogService::Sink(), &ProductAnalyticsService::Sink(), &AdRevenueService::Sink()}) {
        sink->SetFolder(settings.folder);
        AnalyticsUploadSettings upload;
        upload.url = settings.uploadUrl;
        // Sink() returns the same object each time, so the address identifies the stream; the key
        // must not go out with the other two.
        if (sink == &ProductAnalyticsService::Sink() && !settings.productAnalyticsApiKey.empty())
            upload.headers.emplace_back("X-Api-Key", settings.productAnalyticsApiKey);
        sink->SetUpload(std::move(upload));
    }
}

void AnalyticsServices::FlushAll() {
    EventLogService::Sink().Flush();
    ProductAnalyticsService::Sink().Flush();
    AdRevenueService::Sink().Flush();
}

}  // namespace jigsaw
