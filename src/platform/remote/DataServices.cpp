/*
 * Brings the data-side services up and takes them down in a fixed order. Start sets the data
 * folder's root before asking it for any path, since the crash log, store, configuration cache and
 * analytics paths are all built from it. Shutdown saves and flushes first, then waits for
 * background work, and closes the store last.
 */
#include "platform/remote/DataServices.h"

#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/DataFolder.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/i18n/Localization.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/remote/RemoteServices.h"
#include "platform/remote/UserProperties.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

void DataServices::Start(const DataServicesSettings& settings) {
    MainThreadQueue::InstallFrameHook();  // first, so completions are in before anything polls
    DataFolder::SetRoot(settings.dataDir);
    Log::Info("data folder: {}", DataFolder::Root());
    CrashReportLog::SetPath(DataFolder::PathOf("crash-reports.log"));
    PreferenceStore::OpenMain(DataFolder::PathOf("prefs.sqlite"));

    RemoteServices::SetOffline(settings.offlineServices);
    // Reads the cache before returning, so values activated by an earlier run from this URL are
    // readable without a fetch.
    RemoteConfig::Instance().Configure(settings.remoteConfigUrl, DataFolder::PathOf("remote-config.json"));
    const std::string analytics = DataFolder::Subfolder("analytics");
    UserProperties::Configure(analytics + "/user-properties.json");
    AnalyticsServices::Configure({analytics, settings.analyticsUploadUrl, settings.productAnalyticsApiKey});

    ImageSettings::SetMaxTextureSize(settings.maxTextureSize);
    Localization::SetStringsFolder(settings.stringsFolder);
    Localization::SetLanguage(settings.language.empty() ? Localization::LanguageFromEnvironment() : settings.language);
}

void DataServices::Shutdown() {
    PreferenceStore::Main().Save();
    AnalyticsServices::FlushAll();
    // The waits come before the pump because it can only run completions that have already been
    // posted.
    ImageDecoder::WaitIdle();
    AsyncFiles::WaitIdle();
    MainThreadQueue::Pump();  // report the last write errors
    PreferenceStore::CloseMain();
}

}  // namespace jigsaw
