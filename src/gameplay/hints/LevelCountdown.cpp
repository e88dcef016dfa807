/*
 * Formats seconds as minutes and two-digit seconds, dropping sign and fraction: -125.7 gives 2:05,
 * 3661 gives 61:01.
 */
#include "gameplay/hints/LevelCountdown.h"

#include <cmath>

#include <fmt/format.h>

namespace jigsaw {

std::string LevelCountdown::Text(double secondsLeft) {
    const double r = std::fabs(secondsLeft);
    return fmt::format("{}:{:02}", static_cast<long long>(r / 60.0), static_cast<long long>(std::fmod(r, 60.0)));
}

}  // namespace jigsaw
