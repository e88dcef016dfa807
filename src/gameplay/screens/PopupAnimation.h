// gameplay/screens/: the small screens of the game scene and around it (pause panel, message popup,
// no-connection popup) and the screens' log helper. Their show/hide animation is core/PopupAnimation,
// shared with the coin popups; this header keeps the older include path building.
#pragma once

#include "core/PopupAnimation.h"
