/*
 * Stops the one tween that derived icons keep in _tween.
 */
#include "gameplay/boosters/BoosterIcon.h"

namespace jigsaw {

void BoosterIcon::TweenKill() { _tween.Kill(); }

}  // namespace jigsaw
