/*
 * Drives the process-wide RemoteConfig against a local HTTP server, a simulated clock and a cache
 * file in a temporary folder, and checks value parsing, caching, activation and failure handling,
 * with a last test for UserProperties. The fixture's helpers turn each asynchronous call into a
 * blocking one by pumping until its callback has run. A typical test starts the services,
 * configures a URL, sets defaults, fetches and activates, in that order, because fetched values
 * stay out of sight until activation. A restart is played by draining file work and queued
 * callbacks, resetting the singleton and configuring it again with the same cache path.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Time.h"
#include "platform/files/AsyncFiles.h"
#include "platform/files/MainThreadQueue.h"
#include "platform/remote/RemoteConfig.h"
#include "platform/remote/RemoteServices.h"
#include "platform/remote/UserProperties.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw {
namespace {

using test::PumpUntil;
using test::TempFolder;
using test::TestHttpServer;

// Booleans are matched without regard to case but not trimmed, so " true" is unreadable, while
// integers accept surrounding spaces, so " 7 " gives 7. Unreadable text reads as false or 0
// through the value getters.
TEST(RemoteConfigValueTest, TextRules) {
    struct Case {
        const char* text;
        bool readable;
        bool value;
    };
    const Case booleans[] = {
        {"1", true, true},    {"TRUE", true, true},   {"t", true, true},    {"Yes", true, true},
        {"y", true, true},    {"oN", true, true},     {"0", true, false},   {"False", true, false},
        {"F", true, false},   {"no", true, false},    {"N", true, false},   {"OFF", true, false},
        {"", true, false},    {"2", false, false},    {"truthy", false, false}, {" true", false, false},
    };
    for (const Case& c : booleans) {
        // Starts as the opposite of the expected value, so a parser that reports success without
        // writing its result fails the check below.
        bool out = !c.value;
        EXPECT_EQ(RemoteConfigValue::TryParseBoolean(c.text, out), c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(out, c.value) << c.text;
        }
        EXPECT_EQ((RemoteConfigValue{c.text, RemoteValueSource::Remote}.BooleanValue()), c.value) << c.text;
    }
    // 9000000000 does not fit in 32 bits, and "1.5" gives 0 rather than a truncated 1.
    const std::pair<const char*, std::int64_t> longs[] = {
        {"5", 5}, {"-12", -12}, {" 7 ", 7}, {"9000000000", 9000000000}, {"1.5", 0}, {"five", 0}, {"", 0},
    };
    for (const auto& [text, value] : longs) EXPECT_EQ(RemoteConfigValue{text}.LongValue(), value) << text;
}

// RemoteConfig and RemoteServices outlive a single test, so they are reset both before and after
// each one.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulated clock goes in before the configuration is reset, so fetch times and cache
        // ages follow it and hours can pass without waiting.
        clock = std::make_shared<SimulatedClock>();
        Time::Reset(clock);
        config.Reset();
        RemoteServices::Reset();
        // The entries deliberately mix strings, a nested object and a bare number, because the
        // getters must serve all three.
        server.SetBody("/remote-config.json", R"({"entries": {"start_amount_hints": "5", "is_coins_enabled": "on",
                                                   "economyConfig": {"unlockPuzzlePrice": 200}, "count": 12}})");
    }
    void TearDown() override {
        // File work is finished first and the main-thread queue pumped second, so that callbacks
        // left by this test run before the reset and not during the next test.
        AsyncFiles::WaitIdle();
        MainThreadQueue::Pump();
        config.Reset();
        RemoteServices::Reset();
    }

    // The offline flag has to be set before the dependency check, which reports
    // UnavailableDisabled when it is on.
    void StartServices(bool offline = false) {
        RemoteServices::SetOffline(offline);
        std::optional<DependencyStatus> status;
        RemoteServices::CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
        ASSERT_TRUE(PumpUntil([&] { return status.has_value(); }));
        EXPECT_EQ(*status, offline ? DependencyStatus::UnavailableDisabled : DependencyStatus::Available);
        EXPECT_EQ(RemoteServices::IsAvailable(), !offline);
    }
    // The cache path is the same on every call within a test, which is what lets a later Configure
    // after a Reset find the earlier launch's cache.
    void Configure(const std::string& url) { config.Configure(url, dir / "remote-config.json"); }

    // Waits for the fetch callback and returns its status, or Pending if it never came. The expiry
    // is in seconds: the default 6 * 3600 is 21600, and a cached document younger than that is
    // accepted without a request.
    RemoteFetchStatus Fetch(double expiry = 6 * 3600.0) {
        std::optional<RemoteFetchStatus> status;
        config.FetchAsync(expiry, [&](RemoteFetchStatus s) { status = s; });
        EXPECT_TRUE(PumpUntil([&] { return status.has_value(); }));
        // The status handed to the callback and the one kept by the singleton must agree.
        EXPECT_EQ(config.LastFetchStatus(), status.value_or(RemoteFetchStatus::Pending));
        return status.value_or(RemoteFetchStatus::Pending);
    }
    // Returns whether activation changed the values in use. A callback that never arrives fails
    // the expectation and also yields false.
    bool Activate() {
        std::optional<bool> changed;
        config.ActivateAsync([&](bool c) { changed = c; });
        EXPECT_TRUE(PumpUntil([&] { return changed.has_value(); }));
        return changed.value_or(false);
    }
    // Two defaults differ from the server's document (2 against "5", false against "on"), so a
    // test can tell which source answered. The image name is missing from the server, so it has to
    // keep coming from here.
    void SetDefaults() {
        std::optional<bool> ok;
        config.SetDefaultsAsync({{"start_amount_hints", std::int64_t{2}},
                                 {"is_coins_enabled", false},
                                 {"tutorial_image_name", std::string("fantasy_cat.jpg")}},
                                [&](bool r) { ok = r; });
        ASSERT_TRUE(PumpUntil([&] { return ok.has_value(); }));
    }

    std::shared_ptr<SimulatedClock> clock;
    RemoteConfig& config = RemoteConfig::Instance();
    TestHttpServer server;
    TempFolder dir;
};

TEST_F(RemoteConfigTest, DefaultsThenFetchedValuesAfterActivation) {
    StartServices();
    Configure(server.Url("/remote-config.json"));
    SetDefaults();
    EXPECT_EQ(config.LastFetchStatus(), RemoteFetchStatus::NoFetchYet);
    EXPECT_EQ(config.GetLong("start_amount_hints"), 2);
    EXPECT_EQ(config.GetValue("start_amount_hints").source, RemoteValueSource::Default);
    EXPECT_FALSE(config.GetBoolean("is_coins_enabled"));
    // A key with neither a fetched value nor a default still yields a value, marked Static.
    EXPECT_EQ(config.GetValue("unknown").source, RemoteValueSource::Static);

    EXPECT_EQ(Fetch(), RemoteFetchStatus::Success);
    EXPECT_GT(config.LastFetchTime(), 0.0);
    EXPECT_EQ(config.GetLong("start_amount_hints"), 2);  // fetched, not active yet
    EXPECT_TRUE(Activate());
    EXPECT_FALSE(Activate());  // nothing new the second time
    EXPECT_EQ(config.GetLong("start_amount_hints"), 5);
    EXPECT_EQ(config.GetValue("start_amount_hints").source, RemoteValueSource::Remote);
    EXPECT_TRUE(config.GetBoolean("is_coins_enabled"));
    EXPECT_EQ(config.GetString("tutorial_image_name"), "fantasy_cat.jpg");
    // The nested object comes back as compact JSON text: the space after the colon in the served
    // body is gone.
    EXPECT_EQ(config.GetString("economyConfig"), R"({"unlockPuzzlePrice":200})");
    EXPECT_EQ(config.GetLong("count"), 12);
}

// With a six-hour expiry, a fetch after 5 hours is answered from the cache, and one after 5 + 2 =
// 7 hours goes to the server.
TEST_F(RemoteConfigTest, CacheExpiryDecidesWhetherToAskTheServer) {
    StartServices();
    Configure(server.Url("/remote-config.json"));
    const auto requests = [&] { return server.RequestCount("/remote-config.json"); };
    ASSERT_EQ(Fetch(6 * 3600.0), RemoteFetchStatus::Success);
    EXPECT_EQ(requests(), 1);
    const double firstFetch = config.LastFetchTime();

    clock->Advance(5 * 3600.0);
    EXPECT_EQ(Fetch(6 * 3600.0), RemoteFetchStatus::Success);
    EXPECT_EQ(requests(), 1);  // served from the cache
    // An answer from the cache must not move the fetch time. Otherwise repeated fetches would keep
    // renewing an old document.
    EXPECT_EQ(config.LastFetchTime(), firstFetch);

    clock->Advance(2 * 3600.0);
    std::optional<RemoteFetchStatus> a, b;  // two callers share one request
    // Both calls are made before anything is pumped, so the second arrives while the first is
    // still pending. The total becomes 2 requests, not 3, and both callbacks run.
    config.FetchAsync(6 * 3600.0, [&](RemoteFetchStatus s) { a = s; });
    config.FetchAsync(6 * 3600.0, [&](RemoteFetchStatus s) { b = s; });
    ASSERT_TRUE(PumpUntil([&] { return a && b; }));
    EXPECT_EQ(requests(), 2);
    EXPECT_GT(config.LastFetchTime(), firstFetch);
}

TEST_F(RemoteConfigTest, ActivatedValuesSurviveARestartWithoutNetwork) {
    StartServices();
    Configure(server.Url("/remote-config.json"));
    ASSERT_EQ(Fetch(), RemoteFetchStatus::Success);
    ASSERT_TRUE(Activate());
    // The activated values must have reached the disk before the reset, as the next launch has
    // nothing else to read them from.
    AsyncFiles::WaitIdle();
    MainThreadQueue::Pump();

    config.Reset();  // next launch, server gone
    server.SetRule("/remote-config.json", {TestHttpServer::Fault::Drop});
    Configure(server.Url("/remote-config.json"));
    SetDefaults();
    // The cached 5 is in use right after Configure, before any fetch or activation, and setting
    // the default of 2 afterwards does not hide it.
    EXPECT_EQ(config.GetLong("start_amount_hints"), 5);
    // The clock has not moved since the good fetch, so the usual expiry would be met from the
    // cache. An expiry of 0 forces the request that fails.
    EXPECT_EQ(Fetch(0.0), RemoteFetchStatus::Failure);
    EXPECT_NE(config.LastFetchError().find("curl error"), std::string::npos) << config.LastFetchError();
    EXPECT_FALSE(Activate());
    EXPECT_EQ(config.GetLong("start_amount_hints"), 5);
}

// What a launch reads and whether it asks the server depends on the URL the cache came from.
TEST_F(RemoteConfigTest, TheCacheBelongsToTheUrlItCameFrom) {
    server.SetBody("/a.json", R"({"entries": {"start_amount_hints": "5"}})");
    server.SetBody("/b.json", R"({"entries": {"start_amount_hints": "7"}})");
    // Plays one launch: the fetch and activation are left to the caller, so that values can be
    // read before either happens.
    const auto launch = [&](const std::string& path) {
        AsyncFiles::WaitIdle();  // the last launch's cache is on disk
        MainThreadQueue::Pump();
        config.Reset();
        StartServices();
        Configure(server.Url(path));
        SetDefaults();
    };
    launch("/a.json");
    ASSERT_EQ(Fetch(), RemoteFetchStatus::Success);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(config.GetLong("start_amount_hints"), 5);

    clock->Advance(60.0);
    launch("/b.json");  // within the cache's six hours, but another document
    // The value is the default 2, not the 5 cached from the other URL.
    EXPECT_EQ(config.GetLong("start_amount_hints"), 2) << "read another URL's document";
    ASSERT_EQ(Fetch(), RemoteFetchStatus::Success);
    EXPECT_EQ(server.RequestCount("/b.json"), 1);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(config.GetLong("start_amount_hints"), 7);

    clock->Advance(60.0);
    launch("/b.json");  // the same URL: served from the cache
    EXPECT_EQ(config.GetLong("start_amount_hints"), 7);
    ASSERT_EQ(Fetch(), RemoteFetchStatus::Success);
    EXPECT_EQ(server.RequestCount("/b.json"), 1);

    launch("/a.json");
    ASSERT_EQ(Fetch(), RemoteFetchStatus::Success);
    // The cache now holds the second document, so going back to the first URL asks again, although
    // its own last fetch was only two simulated minutes ago.
    EXPECT_EQ(server.RequestCount("/a.json"), 2);
    ASSERT_TRUE(Activate());
    EXPECT_EQ(config.GetLong("start_amount_hints"), 5);
}

TEST_F(RemoteConfigTest, RejectedDocumentLeavesTheLastGoodOne) {
    StartServices();
    Configure(server.Url("/remote-config.json"));
    SetDefaults();
    int checks = 0;
    // Answers a frame later, the way a check that downloads something does.
    const auto installCheck = [&] {
        // The check gets the downloaded entries and must call done once it has decided: a
        // non-empty text rejects the document and becomes part of the fetch error. The verdict is
        // worked out at once and captured by value, since the posted answer runs after this
        // function has returned.
        config.SetDocumentCheck([&](const RemoteConfig::Entries& entries, std::function<void(std::string)> done) {
            ++checks;
            const bool bad = entries.count("start_amount_hints") && entries.at("start_amount_hints") == "99";
            MainThreadQueue::Post([done, bad] { done(bad ? "no hints like that" : ""); });
        });
    };
    installCheck();
    ASSERT_EQ(Fetch(), RemoteFetchStatus::Success);
    ASSERT_TRUE(Activate());
    const double goodFetch = config.LastFetchTime();

    server.SetBody("/remote-config.json", R"({"entries": {"start_amount_hints": "99"}})");
    // Seven hours is past the default expiry of six, so the next fetch downloads the bad document.
    clock->Advance(7 * 3600.0);
    EXPECT_EQ(Fetch(), RemoteFetchStatus::Failure);
    EXPECT_NE(config.LastFetchError().find("document rejected: no hints like that"), std::string::npos)
        << config.LastFetchError();
    EXPECT_FALSE(Activate());
    EXPECT_EQ(config.GetLong("start_amount_hints"), 5);
    // A rejected download leaves the fetch time at the last accepted one.
    EXPECT_EQ(config.LastFetchTime(), goodFetch);
    EXPECT_EQ(checks, 2);

    // Not cached as fetched: the next launch asks again.
    AsyncFiles::WaitIdle();
    MainThreadQueue::Pump();
    config.Reset();
    StartServices();
    Configure(server.Url("/remote-config.json"));
    installCheck();
    EXPECT_EQ(config.GetLong("start_amount_hints"), 5);
    EXPECT_EQ(Fetch(), RemoteFetchStatus::Failure);
    // The three requests are the accepted document, the rejected one, and this launch's retry
    // without any further clock movement.
    EXPECT_EQ(server.RequestCount("/remote-config.json"), 3);
}

TEST_F(RemoteConfigTest, FailedFetchesKeepWhatIsThere) {
    server.SetBody("/not-json", "<html>");
    server.SetBody("/no-entries", R"({"values": {}})");
    // The body is only 64 KiB, so the 33554432-byte (32 MiB) limit is reached only through the
    // Endless rule set next.
    server.SetBody("/endless", std::string(64 * 1024, ' '));
    server.SetRule("/endless", {TestHttpServer::Fault::Endless});
    TempFolder::WriteFile(dir / "local.json", R"({"entries": {"start_amount_hints": "9"}})");
    struct Case {
        const char* name;
        std::string url;
        bool offline;
        RemoteFetchStatus status;
        // A fragment that the error text must contain, so the full wording can change.
        const char* error;
        std::int64_t hints;
    };
    const Case cases[] = {
        {"offline services", server.Url("/remote-config.json"), true, RemoteFetchStatus::Failure, "not available", 2},
        {"no url", "", false, RemoteFetchStatus::Failure, "no remote configuration URL", 2},
        {"404", server.Url("/missing.json"), false, RemoteFetchStatus::Failure, "HTTP 404", 2},
        {"not json", server.Url("/not-json"), false, RemoteFetchStatus::Failure, "parse error", 2},
        {"no entries", server.Url("/no-entries"), false, RemoteFetchStatus::Failure, "no \"entries\"", 2},
        {"endless", server.Url("/endless"), false, RemoteFetchStatus::Failure, "larger than 33554432 bytes", 2},
        {"bundled file", "file://" + (dir / "local.json"), false, RemoteFetchStatus::Success, "", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs both singletons fresh, because the first one leaves the services
        // offline.
        config.Reset();
        RemoteServices::Reset();
        StartServices(c.offline);
        config.Configure(c.url, "");
        SetDefaults();
        EXPECT_EQ(Fetch(), c.status);
        EXPECT_NE(config.LastFetchError().find(c.error), std::string::npos) << config.LastFetchError();
        // The result is ignored because it differs by case: only the bundled file brings new
        // values. The hint count below shows the outcome, 2 from the defaults or 9 from the file.
        Activate();
        EXPECT_EQ(config.GetLong("start_amount_hints"), c.hints);
    }
}

// Setting an empty value removes the property, so of the two names stored only game_mode is left.
// Names that start with a digit or contain a space are refused, as is a value of 101 characters.
TEST(UserPropertiesTest, SetRemoveAndKeepAcrossLaunches) {
    TempFolder dir;
    UserProperties::Configure(dir / "user-properties.json");
    EXPECT_TRUE(UserProperties::Set("game_mode", "Heap"));
    EXPECT_TRUE(UserProperties::Set("sessions", "3"));
    EXPECT_TRUE(UserProperties::Set("sessions", ""));
    EXPECT_FALSE(UserProperties::Set("1bad", "x"));
    EXPECT_FALSE(UserProperties::Set("bad name", "x"));
    EXPECT_FALSE(UserProperties::Set("long", std::string(101, 'x')));
    AsyncFiles::WaitIdle();
    MainThreadQueue::Pump();
    // Configuring the same path again stands for the next launch and must read back what was
    // written.
    UserProperties::Configure(dir / "user-properties.json");
    EXPECT_EQ(UserProperties::Get("game_mode"), "Heap");
    EXPECT_EQ(UserProperties::All().size(), 1u);
    UserProperties::Reset();
}

}  // namespace
}  // namespace jigsaw
