/*
 * Settles the Android question at compile time, takes the API level from DeviceInfo, and gives the
 * caller ownership of the service it creates.
 */
#include "platform/review/InAppReviewService.h"

#include "platform/services/DeviceInfo.h"

namespace jigsaw {

bool DesktopReviewService::IsAndroid() const {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

int DesktopReviewService::OsApiLevel() const { return DeviceInfo::OsApiLevel(); }

std::unique_ptr<InAppReviewService> CreatePlatformReviewService() { return std::make_unique<DesktopReviewService>(); }

}  // namespace jigsaw
