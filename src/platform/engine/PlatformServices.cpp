/*
 * Maps the engine settings onto the data, advert and audio services and starts them in that order;
 * Stop closes the audio device before it shuts the data services down.
 */
#include "platform/engine/PlatformServices.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/overlay/AdOverlayPresenter.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/remote/DataServices.h"

namespace jigsaw {

void PlatformServices::Start(const EngineSettings& settings) {
    DataServicesSettings data;
    data.dataDir = settings.dataDir;
    data.remoteConfigUrl = settings.remoteConfig;
    data.offlineServices = settings.offlineServices;
    data.language = settings.lang;
    data.stringsFolder = settings.AssetsDir() + "/strings";
    DataServices::Start(data);

    // Starts from the network's present settings, so that changing the mode leaves the other
    // advert settings as they were.
    AdSettings ads = AdNetwork::Shared().Settings();
    ads.mode = settings.AdsEnabled() ? AdsMode::Simulated : AdsMode::Off;
    AdNetwork::Shared().Configure(ads);
    if (settings.AdsEnabled()) AdOverlayPresenter::Install();

    if (!AudioDevice::Open()) Log::Warning("Audio is off for this run");
}

void PlatformServices::Stop() {
    AudioDevice::Close();
    DataServices::Shutdown();
}

}  // namespace jigsaw
