// When the rate prompt was last shown, in the text form the rate prompt writes and parses.
#pragma once

#include <string>

namespace jigsaw {

class StatisticsManager {
public:
    static std::string LastRateUsShowed();
    static void SetLastRateUsShowed(const std::string& value);
};

}  // namespace jigsaw
