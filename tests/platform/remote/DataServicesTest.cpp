/*
 * Starts the data services with a temporary folder, writes through several of them, shuts them
 * down and checks that the results are on disk under that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/image/ImageCodec.h"
#include "platform/remote/DataServices.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/remote/RemoteServices.h"
#include "platform/store/PreferenceStore.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

using test::TempFolder;

TEST(DataServicesTest, StartPutsEverythingUnderTheDataFolder) {
    TempFolder dir;
    DataServicesSettings settings;
    settings.dataDir = dir / "data";
    settings.offlineServices = true;
    settings.maxTextureSize = 2048;
    // The charset is dropped and the underscore becomes a hyphen, so this is expected back as
    // de-DE.
    settings.language = "de_DE.UTF-8";
    DataServices::Start(settings);

    CrashReportLog::Append("Texture download error:\nhttp://host/x\nHTTP 404 Not Found");
    EventLogService::SetAnalyticsCollectionEnabled(true);
    EventLogService::LogEvent("scr_splash");
    PreferenceStore::Main().SetInt("sessions_count", 1);
    test::PumpUntil([] { return true; });  // one frame
    DataServices::Shutdown();
    EventLogService::SetAnalyticsCollectionEnabled(false);

    EXPECT_TRUE(std::filesystem::exists(dir / "data/prefs.sqlite"));
    EXPECT_NE(TempFolder::ReadFile(dir / "data/crash-reports.log").find("HTTP 404 Not Found"), std::string::npos);
    EXPECT_NE(TempFolder::ReadFile(dir / "data/analytics/event-log.jsonl").find("scr_splash"), std::string::npos);
    // A second store opened on the same file after the shutdown reads the value from disk, not
    // from the memory of the first.
    EXPECT_EQ(PreferenceStore(dir / "data/prefs.sqlite").GetInt("sessions_count"), 1);
    EXPECT_EQ(ImageSettings::MaxTextureSize(), 2048);
    EXPECT_EQ(Localization::CurrentLanguage(), "de-DE");
    EXPECT_TRUE(RemoteServices::IsOffline());

    // These settings are process-wide and some still hold after Shutdown, as the checks above
    // show, so they are put back for the tests that follow.
    CrashReportLog::SetPath("");
    ImageSettings::SetMaxTextureSize(4096);
    AnalyticsServices::Configure({});
    RemoteConfig::Instance().Reset();
    RemoteServices::Reset();
    Localization::Reset();
}

}  // namespace
}  // namespace jigsaw
