// One analytics report: a name and string parameters in the order they were added.
#pragma once

#include <string>
#include <utility>

#include "platform/analytics/AnalyticsServices.h"

namespace jigsaw {

struct AnalyticsEvent {
    // Carried with the event for readers of the code; the drivers do not look at it.
    enum class Type { SCREEN = 0, EVENT = 1, ACTION = 2 };

    AnalyticsEvent(Type type, std::string id, AnalyticsParameters parameters = {}, bool isForProductAnalytics = true)
        : type(type), id(std::move(id)), parameters(std::move(parameters)), IsForProductAnalytics(isForProductAnalytics) {}

    Type type;
    std::string id;
    AnalyticsParameters parameters;  // empty: an event without parameters
    bool IsForProductAnalytics;
};

}  // namespace jigsaw
