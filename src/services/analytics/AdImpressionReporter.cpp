/*
 * Reports an ad impression to two services: each one with data is logged as an analytics event,
 * and those with known revenue also go to the ad-revenue service when forwarding is enabled.
 */
#include "services/analytics/AdImpressionReporter.h"

#include "content/store/UserDataStorage.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Log.h"
#include "platform/store/NumberText.h"

namespace jigsaw {

namespace {

// The ad-revenue service names formats as "banner", "interstitial" and "rewarded".
std::string RevenueFormat(const std::string& adUnit) { return adUnit == "rewarded_video" ? "rewarded" : adUnit; }

}  // namespace

void AdImpressionReporter::Report(const ImpressionData* data) {
    if (!data) {
        Log::Info("ad impression without data");
        return;
    }
    Log::Debug("ad impression: {} {} {}", data->adUnit, data->adNetwork, data->placement);
    // The event keeps the raw format name, such as "rewarded_video", and sends "0" when revenue is
    // unknown.
    EventLogService::LogEvent(AD_IMPRESSION, {{"ad_platform", std::string(AD_PLATFORM)},
                                              {"ad_source", data->adNetwork},
                                              {"ad_unit_name", data->instanceName},
                                              {"ad_format", data->adUnit},
                                              {"currency", "USD"},
                                              {"value", data->revenue ? NumberText::FormatDouble(*data->revenue) : "0"}});

    // Here missing revenue stops the report instead of counting as zero, which also makes the
    // dereference below valid.
    if (!UserDataStorage::IsImpressionForwardingEnabled() || !data->revenue) return;
    AdRevenue revenue;
    revenue.adNetwork = data->adNetwork;
    // Takes the instance name, matching ad_unit_name in the event; data->adUnit holds the format.
    revenue.adUnit = data->instanceName;
    revenue.adFormat = RevenueFormat(data->adUnit);
    revenue.placement = data->placement;
    revenue.revenue = *data->revenue;
    revenue.currency = "USD";
    revenue.precision = data->precision;
    AdRevenueService::Report(revenue);
}

}  // namespace jigsaw
