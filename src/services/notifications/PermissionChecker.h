// The permission checker the start-up makes sure exists. The game asks for no permission itself;
// the object is where a platform permission request would live.
#pragma once

#include "platform/scene/MonoSingleton.h"

namespace jigsaw {

class PermissionChecker : public MonoSingleton<PermissionChecker> {};

}  // namespace jigsaw
