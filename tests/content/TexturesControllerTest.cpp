/*
 * Exercises the route a picture request takes through TexturesController: the memory cache first,
 * then an asynchronous read of the disk cache, then a throttled download queue with validation,
 * retries and a reachability probe of the host. A test asks with TryLoadTexture, which answers at
 * once or returns null, and then runs frames until the outcome appears. Late outcomes come back
 * through two static events that the fixture records in its arrived and failed lists, so the
 * subscriptions must exist before the first request. The same fixture host supplies the HTTP
 * server, the picture folder and the clock, so request counts, files on disk and waiting times can
 * be checked against those lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PictureHostFixture.h"
#include "content/config/BuiltInResources.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "core/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "support/TestPictures.h"

namespace jigsaw {
namespace {

using test::PictureHostFixture;
using test::TempFolder;
using test::TestHttpServer;
using test::TestPictures;

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// One TextureDownloaded event as it was received. The texture pointer shares ownership, so a
// recorded picture stays alive for as long as the list does.
struct Arrival {
    std::string id;
    bool big = false;
    TexturePtr texture;
};
// One TextureDownloadFailed event. A cancelled download is reported through the same event and
// differs only by aborted being true.
struct Failure {
    std::string id;
    bool big = false;
    bool aborted = false;
};

// Subscribes to the controller's static events before each test and keeps what they deliver in
// order of arrival. Neither list is emptied between the steps of a test, so a loop that reads
// failed[0] has to clear the list itself.
class TexturesControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The member function address serves only to build a key; what runs is the lambda. SetUp
        // and TearDown give the two subscriptions of the same object different keys.
        TexturesController::TextureDownloaded.Add(HandlerKey::Of(this, &TexturesControllerTest::SetUp),
                                                  [this](std::string id, bool big, TexturePtr t) {
                                                      arrived.push_back({id, big, t});
                                                  });
        TexturesController::TextureDownloadFailed.Add(HandlerKey::Of(this, &TexturesControllerTest::TearDown),
                                                      [this](std::string id, bool big, bool aborted) {
                                                          failed.push_back({id, big, aborted});
                                                      });
    }
    TexturesController& T() { return host.Textures(); }
    // Matches the id alone, so it doesn't tell a preview from the full-size picture of the same
    // name, and it stays true once the event has been seen.
    bool Arrived(const std::string& id) const {
        return std::any_of(arrived.begin(), arrived.end(), [&](const Arrival& a) { return a.id == id; });
    }
    // Also true for an aborted download; tests that care look at the aborted flag of the entry.
    bool Failed(const std::string& id) const {
        return std::any_of(failed.begin(), failed.end(), [&](const Failure& f) { return f.id == id; });
    }
    std::string CacheFile(const std::string& id, bool big) const { return TempFolder::ReadFile(T().CachePath(id, big)); }
    // The host hands out its controller only through a non-const call, so const helpers such as
    // CacheFile need this overload with its cast.
    TexturesController& T() const { return const_cast<PictureHostFixture&>(host).Textures(); }

    PictureHostFixture host;
    std::vector<Arrival> arrived;
    std::vector<Failure> failed;
};

TEST_F(TexturesControllerTest, MemoryHitAnswersAtOnceWithoutEvent) {
    auto picture = std::make_shared<Texture2D>(4, 4);
    T().RegisterTextureLoad("a.jpg", picture, false);
    T().RegisterTextureLoad("a.jpg", std::make_shared<Texture2D>(2, 2), false);  // an entry is never replaced
    EXPECT_EQ(T().TryLoadTexture("a.jpg", false), picture);
    EXPECT_EQ(T().TryLoadTexture("a.jpg", true), nullptr);  // the other size is another picture
    // The big request above missed and was queued, but no such picture was added to the host, so
    // nothing may arrive. The preview was answered from memory and must not have caused a request.
    host.RunFor(0.5);
    EXPECT_TRUE(arrived.empty());
    EXPECT_EQ(host.server.RequestCount("/preview/a.jpg"), 0);
}

TEST_F(TexturesControllerTest, DiskCacheLoadsOnceAndAnnouncesOnce) {
    std::filesystem::create_directories(T().SmallTexturesPath());
    TempFolder::WriteFile(T().CachePath("d.jpg", false), PictureHostFixture::JpegBytes(50));
    // The disk read is asynchronous, so even a cached picture gives null at first. The second call
    // comes while that read is pending and must join it, not start another, which is why the load
    // count stays at 1.
    EXPECT_EQ(T().TryLoadTexture("d.jpg", false), nullptr);
    EXPECT_EQ(T().TryLoadTexture("d.jpg", false), nullptr);
    EXPECT_EQ(T().CacheLoadsCount(), 1);
    ASSERT_TRUE(host.RunUntil([&] { return !arrived.empty(); }));
    // The extra time would let a second announcement show up if the two calls had each produced
    // one.
    host.RunFor(0.3);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].texture->Name(), "d.jpg");
    // The disk load has put the picture in memory, so the same object now comes back directly.
    EXPECT_EQ(T().TryLoadTexture("d.jpg", false), arrived[0].texture);
    EXPECT_EQ(host.server.RequestCount("/preview/d.jpg"), 0);
}

TEST_F(TexturesControllerTest, BrokenCacheFileIsDeletedAndDownloadedAgain) {
    // Garbage, and a 1 x 1 picture an earlier version cached before pictures were checked.
    const std::pair<const char*, std::string> cached[] = {{"b.jpg", "not a picture"},
                                                          {"tiny.jpg", Text(TestPictures::Jpeg(1, 1))}};
    for (const auto& [id, bytes] : cached) {
        SCOPED_TRACE(id);
        const std::string served = host.AddPicture("preview", id);
        std::filesystem::create_directories(T().SmallTexturesPath());
        TempFolder::WriteFile(T().CachePath(id, false), bytes);
        EXPECT_EQ(T().TryLoadTexture(id, false), nullptr);
        ASSERT_TRUE(host.RunUntil([&] { return Arrived(id); }));
        EXPECT_EQ(host.server.RequestCount(std::string("/preview/") + id), 1);
        // The cache file is written separately from the announcement, so its contents are polled
        // for. Equality with the served bytes shows that the bad file was replaced.
        ASSERT_TRUE(host.RunUntil([&] { return TempFolder::ReadFile(T().CachePath(id, false)) == served; }));
    }
}

// What the host sends is checked before anyone sees it or it reaches the disk cache.
TEST_F(TexturesControllerTest, DownloadedPicturesAreValidatedBeforeTheyAreShownOrCached) {
    // Also the source of the two damaged cases below: one keeps only the first half of these
    // bytes, the other keeps the data but claims another size in its header.
    const Bytes square = TestPictures::Jpeg(256, 256);
    std::vector<TestPictures::Cmyk> ink(256 * 256, {200, 40, 90, 255});
    // One served file and its expected fate. A refusal is the text that must appear in the log, so
    // a picture turned down for the wrong reason fails the test too.
    struct Case {
        const char* id;
        Bytes bytes;
        const char* refusal;  // nullptr: accepted
    };
    // The cases sit on both sides of two limits. A side of 256 px passes and 255 does not. A ratio
    // of exactly 4:1 passes (1024 / 256 = 4.0), while 1030 / 256 = 4.02 is refused, and the limit
    // holds for tall pictures as well (1100 / 256 = 4.30). The claimed 40000 x 40000 must be
    // refused for its size, not reported as broken data.
    const Case cases[] = {
        {"square.jpg", square, nullptr},
        {"four-by-three.jpg", TestPictures::Jpeg(340, 256), nullptr},
        {"portrait.jpg", TestPictures::Jpeg(256, 340), nullptr},
        {"rounded-four-by-three.jpg", TestPictures::Jpeg(1366, 1024), nullptr},
        {"cmyk.jpg", TestPictures::CmykJpeg(ink, 256, 256, true), nullptr},
        {"ycck.jpg", TestPictures::CmykJpeg(ink, 256, 256, false), nullptr},
        {"one-pixel.jpg", TestPictures::Jpeg(1, 1), "smaller than 256 px"},
        {"255.jpg", TestPictures::Jpeg(255, 255), "smaller than 256 px"},
        {"three-by-two.jpg", TestPictures::Jpeg(256, 384), nullptr},
        {"panorama.jpg", TestPictures::Jpeg(1024, 256), nullptr},
        {"too-wide.jpg", TestPictures::Jpeg(1200, 256), "longer and narrower than 4:1"},
        {"too-tall.jpg", TestPictures::Jpeg(256, 1100), "longer and narrower than 4:1"},
        {"just-too-wide.jpg", TestPictures::Jpeg(1030, 256), "longer and narrower than 4:1"},
        {"truncated.jpg", Bytes(square.begin(), square.begin() + square.size() / 2), "broken picture data"},
        {"huge-header.jpg", TestPictures::WithClaimedSize(square, 40000, 40000), "40000 x 40000 is too large"},
    };
    std::filesystem::create_directories(host.host.Path() / "preview");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TempFolder::WriteFile(host.host / (std::string("preview/") + c.id), Text(c.bytes));
        Log::StartCapture();
        T().TryLoadTexture(c.id, false);
        ASSERT_TRUE(host.RunUntil([&] { return Arrived(c.id) || Failed(c.id); }));
        // The cache write runs in the background. Waiting for it and then running one frame lets
        // the controller take in the result before its cached state is read.
        AsyncFiles::WaitIdle();
        host.Frame();
        const std::string log = Log::StopCapture();
        EXPECT_EQ(Arrived(c.id), c.refusal == nullptr) << log;
        EXPECT_EQ(T().IsTextureCached(c.id, false), c.refusal == nullptr);
        EXPECT_EQ(T().IsTextureUnavailable(c.id, false), c.refusal != nullptr);
        if (c.refusal) {
            EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
            // A refused picture is remembered as unavailable, so asking again still gives null.
            EXPECT_EQ(T().TryLoadTexture(c.id, false), nullptr);
        }
    }
}

// Follows one full-size picture from a double request through the queue and the event to the disk
// and memory caches.
TEST_F(TexturesControllerTest, DownloadIsCachedAsTheBytesThatCame) {
    const std::string served = host.AddPicture("puzzles", "big.jpg", 200);
    std::vector<std::string> timings;
    TexturesController::ReportLoadingApiTime = [&](std::string_view name, double ms) {
        EXPECT_GE(ms, 0.0);
        timings.emplace_back(name);
    };
    EXPECT_EQ(T().TryLoadTexture("big.jpg", true), nullptr);
    EXPECT_EQ(T().TryLoadTexture("big.jpg", true), nullptr);
    EXPECT_EQ(T().DownloadingQueue().size(), 1u);  // the same missing picture is queued once
    ASSERT_TRUE(host.RunUntil([&] { return Arrived("big.jpg"); }));
    EXPECT_TRUE(arrived[0].big);
    // The picture arrives at the smallest side that validation accepts.
    EXPECT_EQ(arrived[0].texture->Width(), PictureValidation::MinSide);
    AsyncFiles::WaitIdle();
    host.Frame();
    // The file must match the served bytes one for one, so the download is stored as received and
    // not encoded again from the decoded picture.
    EXPECT_EQ(CacheFile("big.jpg", true), served);
    EXPECT_TRUE(T().IsTextureCached("big.jpg", true));
    EXPECT_EQ(T().TryLoadTexture("big.jpg", true), arrived[0].texture);
    // One download gives one timing. The memory hit just above must not add a second entry.
    EXPECT_EQ(timings, std::vector<std::string>{"big_picture_puzzle_loading_api_time"});
    // The callback is static and captures a local list by reference, so it has to be taken away
    // before the test returns.
    TexturesController::ReportLoadingApiTime = nullptr;
}

// Samples the number of running downloads on every poll to check both the limit on parallel
// previews and the 0.1 s spacing between their starts.
TEST_F(TexturesControllerTest, AtMostThreeInFlightAndOneNewPerStep) {
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back("p" + std::to_string(i) + ".jpg");
        host.AddPicture("preview", ids.back(), 40 * i);
        // The delayed answers keep slots occupied long enough for downloads to overlap; without
        // that the limit of three would never be reached.
        host.server.SetRule("/preview/" + ids.back(), {TestHttpServer::Fault::Delay, 300});
        T().TryLoadTexture(ids.back(), false);
    }
    int most = 0;
    int previous = 0;
    // A negative value means that no start has been seen yet, so the first one has no spacing to
    // satisfy.
    double lastStart = -1.0;
    bool tooFast = false;
    ASSERT_TRUE(host.RunUntil([&] {
        const int now = T().ProcessingDownloadsCount();
        // A rise in the count is read as a start. Rising by more than one between two samples, or
        // twice within 0.1 s, breaks the spacing; comparing with 0.099 leaves room for
        // floating-point rounding.
        if (now > previous) {
            if (now - previous > 1 || (lastStart >= 0 && Time::UnscaledTime() - lastStart < 0.099)) tooFast = true;
            lastStart = Time::UnscaledTime();
        }
        previous = now;
        most = std::max(most, now);
        return arrived.size() == 5;
    }));
    // Exactly three: the limit is never passed, and it is actually reached.
    EXPECT_EQ(most, 3);
    EXPECT_FALSE(tooFast);
}

TEST_F(TexturesControllerTest, VisiblePreviewGoesFirst) {
    for (const char* id : {"q1.jpg", "q2.jpg", "seen.jpg"}) {
        host.AddPicture("preview", id);
        T().TryLoadTexture(id, false);
    }
    // The picture is already queued, last of the three. Adding it again moves it ahead of the
    // others and must not create a second entry, which the request count at the end confirms.
    T().AddToQueue("seen.jpg", false);
    // The order the cache starts its downloads in; requests started a few milliseconds apart may
    // reach the server in either order.
    Log::StartCapture();
    ASSERT_TRUE(host.RunUntil([&] { return arrived.size() == 3; }));
    const std::string log = Log::StopCapture();
    // Returns the log offset of the start message whose line ends with the given path, so the host
    // part of the URL doesn't matter. A smaller offset means an earlier start.
    const auto started = [&](const std::string& path) {
        for (size_t at = log.find("Download texture: "); at != std::string::npos;
             at = log.find("Download texture: ", at + 1)) {
            if (log.compare(log.find('\n', at) - path.size(), path.size(), path) == 0) return at;
        }
        return std::string::npos;
    };
    const size_t seen = started("/preview/seen.jpg");
    const size_t q1 = started("/preview/q1.jpg");
    ASSERT_NE(seen, std::string::npos) << log;
    ASSERT_NE(q1, std::string::npos) << log;
    EXPECT_LT(seen, q1);
    EXPECT_EQ(host.server.ReceivedRequests().size(), 3u);
}

TEST_F(TexturesControllerTest, AskedPictureStartsAheadOfEveryQueuedPreviewWithoutTheSpacing) {
    // A network host, whose previews are spaced; they answer slowly so that their slots stay taken.
    for (int i = 0; i < 8; ++i) {
        const std::string id = "p" + std::to_string(i) + ".jpg";
        host.AddPicture("preview", id);
        // The delay is far longer than the frames run below, so no preview can finish and free its
        // slot before the asked pictures are checked.
        host.server.SetRule("/preview/" + id, {TestHttpServer::Fault::Delay, 1500});
        T().TryLoadTexture(id, false);
    }
    host.AddPicture("puzzles", "chosen.jpg");
    host.AddPicture("puzzles", "next.jpg");
    // The difficulty panel's first look queues it behind the previews; the loading step asks for it.
    T().TryLoadTexture("chosen.jpg", true);
    // An ordinary request joins at the back. Repeating it as Asked moves the existing entry to the
    // front, so the queue still holds nine pictures at this point.
    ASSERT_EQ(T().DownloadingQueue().back().TextureId, "chosen.jpg");
    T().TryLoadTexture("chosen.jpg", true, TextureRequest::Asked);
    EXPECT_EQ(T().DownloadingQueue().front().TextureId, "chosen.jpg");
    // The first frame, long before the first 0.1 s step could release anything.
    host.Frame();
    EXPECT_EQ(T().ProcessingDownloadsCount(), 1);
    // Of the nine queued, only the asked one has left; the eight previews still wait for their
    // first step.
    EXPECT_EQ(T().DownloadingQueue().size(), 8u);
    ASSERT_TRUE(host.RunUntil([&] { return Arrived("chosen.jpg"); }));
    EXPECT_FALSE(Arrived("p0.jpg"));

    // With every preview slot taken, the next asked picture still starts in the next frame.
    host.RunFor(0.5);
    ASSERT_EQ(T().ProcessingDownloadsCount(), TexturesController::_maxTexturesDownloadsCount);
    T().TryLoadTexture("next.jpg", true, TextureRequest::Asked);
    host.Frame();
    // The asked picture runs beside the previews, under its own higher ceiling, and doesn't wait
    // for one of them to end.
    EXPECT_EQ(T().ProcessingDownloadsCount(), TexturesController::MaxDownloadsWithAsked);
    ASSERT_TRUE(host.RunUntil([&] { return Arrived("next.jpg"); }));
    EXPECT_FALSE(Arrived("p0.jpg"));
}

TEST_F(TexturesControllerTest, PreviewsFromAFileHostAreNotSpacedFromANetworkHostTheyAre) {
    struct Case {
        const char* name;
        bool fileHost;
        int inFlightAfterFirstFrame;
    };
    // With a file host the first frame fills every slot at once. With a network host the first
    // frame starts nothing, because the first 0.1 s step hasn't come yet.
    const Case cases[] = {{"file", true, TexturesController::_maxTexturesDownloadsCount}, {"network", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.UseHost(c.fileHost ? "file://" + host.host.Path().string() : host.server.Url(""));
        std::vector<std::string> ids;
        for (int i = 0; i < 5; ++i) {
            // The case name is part of the id, so the second round can't be answered from what the
            // first round left in the caches.
            ids.push_back(std::string(c.name) + std::to_string(i) + ".jpg");
            host.AddPicture("preview", ids.back());
            T().TryLoadTexture(ids.back(), false);
        }
        host.Frame();
        EXPECT_EQ(T().ProcessingDownloadsCount(), c.inFlightAfterFirstFrame);
        ASSERT_TRUE(host.RunUntil([&] {
            return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return Arrived(id); });
        }));
    }
    // Both hosts answered: the file host's pictures never went to the server.
    EXPECT_EQ(host.server.ReceivedRequests().size(), 5u);
}

// A cancelled download must free its slot at once, be announced as aborted, and leave no trace
// that would bring it back later.
TEST_F(TexturesControllerTest, ClosingTheDifficultyPanelCancelsTheSelectedBigDownload) {
    host.AddPicture("puzzles", "sel.jpg");
    host.server.SetRule("/puzzles/sel.jpg", {TestHttpServer::Fault::Delay, 2000});
    // BreakDownloadSelectedBigSprite takes no id; the selection stored here is what names the
    // picture to cancel.
    PreferenceStore::Main().SetString(Constants::SELECTED_SPRITE, "sel.jpg");
    T().TryLoadTexture("sel.jpg", true);
    ASSERT_TRUE(host.RunUntil([&] { return T().ProcessingDownloadsCount() == 1; }));
    T().BreakDownloadSelectedBigSprite();
    EXPECT_EQ(T().ProcessingDownloadsCount(), 0);
    ASSERT_TRUE(host.RunUntil([&] { return !failed.empty(); }));
    EXPECT_TRUE(failed[0].aborted);
    EXPECT_TRUE(failed[0].big);
    // An ordinary failure stays queued for a retry; an aborted download leaves the queue and isn't
    // marked as failed.
    EXPECT_TRUE(T().DownloadingQueue().empty());
    EXPECT_FALSE(T().IsTextureDownloadFailed("sel.jpg", true));
    // Long enough to cover both the delayed answer and the first retry wait, which is 10 to 12 s,
    // so a late arrival or a hidden retry would show.
    host.RunFor(12.0);
    EXPECT_TRUE(arrived.empty());
}

// Failed downloads: announced, remembered, and tried again only after the repeat period.
TEST_F(TexturesControllerTest, FailuresAreAnnouncedAndRetriedAfterTheRepeatPeriod) {
    // The refused case uses an address that rejects connections, so its rule stays empty; the
    // other cases reach the server and fail through their rule.
    struct Case {
        const char* name;
        TestHttpServer::Rule rule;
        bool refused;
    };
    const Case cases[] = {
        {"404", {TestHttpServer::Fault::Status, 0, 404}, false},
        {"500", {TestHttpServer::Fault::Status, 0, 500}, false},
        {"truncated", {TestHttpServer::Fault::Truncate}, false},
        {"dropped", {TestHttpServer::Fault::Drop}, false},
        {"refused", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failed.clear();
        // Each case has its own id, so failures remembered from an earlier case don't lengthen its
        // wait.
        const std::string id = std::string("f_") + c.name + ".jpg";
        host.AddPicture("preview", id);
        host.server.SetRule("/preview/" + id, c.rule);
        host.UseHost(c.refused ? TestHttpServer::RefusedUrl("") : host.server.Url(""));
        T().internetConnection = true;  // the refused host's probe may answer later; the request is what fails
        T().TryLoadTexture(id, false);
        ASSERT_TRUE(host.RunUntil([&] { return !failed.empty(); }));
        EXPECT_FALSE(failed[0].aborted);
        EXPECT_TRUE(T().IsTextureDownloadFailed(id, false));
        // The failed picture stays in the queue, and the retry comes from there without a new
        // request.
        ASSERT_EQ(T().DownloadingQueue().size(), 1u);
        // Half of the shortest wait of 10 s: a second failure by now would mean an early retry.
        host.RunFor(5.0);
        EXPECT_EQ(failed.size(), 1u) << "retried before the repeat period";
        if (c.refused) {
            host.UseHost(host.server.Url(""));
            T().internetConnection = true;
        } else {
            host.server.ClearRule("/preview/" + id);
        }
        // Together with the 5 s above this makes 10.5 s, past the base wait. The polling that
        // follows covers the jitter, which can stretch the first wait to nearly 12 s.
        host.RunFor(5.5);
        ASSERT_TRUE(host.RunUntil([&] { return Arrived(id); }));
        EXPECT_FALSE(T().IsTextureDownloadFailed(id, false));
        EXPECT_TRUE(T().DownloadingQueue().empty());
    }
}

TEST_F(TexturesControllerTest, UnreachableHostFailsAtOnceAndAsksForTheNoInternetScreen) {
    int screens = 0;
    // The counter's address is the key, and the handler refers to that local, so the event is
    // cleared before the test ends.
    TexturesController::OnNoInternetScreenRequested.Add(HandlerKey{&screens}, [&] { ++screens; });
    host.UseHost(TestHttpServer::RefusedUrl(""));
    ASSERT_TRUE(host.RunUntil([&] { return !T().IsInternetConnectionReachable(); }));
    T().CheckNoInternet();
    EXPECT_EQ(screens, 1);
    T().internetConnection = true;  // the next sample, 5 s later, corrects it
    // 4.5 s falls just short of the next sample, so the forced value still stands; the further 0.6
    // s brings the total to 5.1 s and crosses it.
    host.RunFor(4.5);
    EXPECT_TRUE(T().IsInternetConnectionReachable());
    host.RunFor(0.6);
    ASSERT_TRUE(host.RunUntil([&] { return !T().IsInternetConnectionReachable(); }));
    // While the host is known to be unreachable, the request ends as an ordinary failure, not as
    // an aborted one.
    T().TryLoadTexture("n.jpg", false);
    ASSERT_TRUE(host.RunUntil([&] { return !failed.empty(); }));
    EXPECT_FALSE(failed[0].aborted);
    host.AddPicture("preview", "n.jpg");
    host.UseHost();  // a new host is sampled at once, then polled every 5 s
    ASSERT_TRUE(host.RunUntil([&] { return T().IsInternetConnectionReachable(); }));
    T().CheckNoInternet();
    // With the host reachable the check asks for no screen, so the count stays at 1.
    EXPECT_EQ(screens, 1);
    // The picture that failed earlier comes by itself, without another TryLoadTexture call.
    ASSERT_TRUE(host.RunUntil([&] { return Arrived("n.jpg"); }));
    TexturesController::OnNoInternetScreenRequested.Clear();
}

// The expected waits follow from a base of 10 s that doubles with each failure and is capped at
// 600, then scaled by 0.8 + 0.4 * draw and kept within 10 to 600. One failure with draw 0 gives 8,
// raised to 10; two give 20 * 0.8 = 16; seven give 640, capped to 600, and 600 * 0.8 = 480. Forty
// failures must give the same 480, so the doubling may not overflow.
TEST_F(TexturesControllerTest, RetryWaitsDoubleFromTenSecondsToTenMinutesWithJitter) {
    struct Case {
        int failures;
        double draw;
        double wait;
    };
    const Case cases[] = {
        {1, 0.0, 10.0},  {1, 0.5, 10.0},  {1, 0.999, 11.99}, {2, 0.0, 16.0},   {2, 0.5, 20.0},  {3, 0.5, 40.0},
        {6, 0.0, 256.0}, {6, 0.5, 320.0}, {7, 0.0, 480.0},   {7, 0.999, 600.0}, {8, 0.5, 600.0}, {40, 0.0, 480.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TexturesController::RetryDelay(c.failures, c.draw), c.wait, 0.01) << c.failures << " " << c.draw;
}

// A picture the host does not have: tried on a doubling schedule, then not again in this run.
TEST_F(TexturesControllerTest, MissingPictureBacksOffAndIsGivenUpAfterTheCap) {
    const std::string id = "gone.jpg";
    T().TryLoadTexture(id, false);
    std::vector<double> starts, failures;
    int inFlight = 0;
    // Simulated time jumps while nothing is in flight; a request in flight gets real time to answer.
    while (Time::UnscaledTime() < 3600.0) {
        host.Frame();
        // A higher count than in the last frame marks a start, and a new entry in failed marks the
        // end of that attempt. Both are stamped with the controller's clock so that the gaps can
        // be compared below.
        if (T().ProcessingDownloadsCount() > inFlight) starts.push_back(Time::UnscaledTime());
        inFlight = T().ProcessingDownloadsCount();
        if (failed.size() > failures.size()) failures.push_back(Time::UnscaledTime());
        if (inFlight > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        else host.clock->Advance(0.25);
    }
    ASSERT_EQ(starts.size(), static_cast<size_t>(TexturesController::MaxDownloadAttempts));
    ASSERT_EQ(failures.size(), starts.size());
    EXPECT_EQ(host.server.RequestCount("/preview/" + id), TexturesController::MaxDownloadAttempts);
    for (size_t i = 1; i < starts.size(); ++i) {
        SCOPED_TRACE(i);
        // The nominal wait before attempt i, counted from zero: 10 s for i = 1, 20 s for i = 2, up
        // to the cap of 600 s. The jitter draw isn't known here, so only a range is checked: for i
        // = 2, from 16 to 24.5 s.
        const double period = std::min(600.0, 10.0 * static_cast<double>(1 << (i - 1)));
        const double waited = starts[i] - failures[i - 1];
        EXPECT_GE(waited, std::max(10.0, 0.8 * period));
        EXPECT_LE(waited, std::min(600.0, 1.2 * period) + 0.5);  // plus a dispatch step and a frame
    }
    EXPECT_TRUE(T().IsTextureDownloadGivenUp(id, false));
    EXPECT_TRUE(T().IsTextureUnavailable(id, false));
    // Once given up, a new request is turned away without being queued again.
    EXPECT_EQ(T().TryLoadTexture(id, false), nullptr);
    EXPECT_TRUE(T().DownloadingQueue().empty());
}

// One probe of the host decides for every waiting picture: nothing is sent while it is down, and
// everything that waited goes as soon as it is back, without sitting out a backoff.
TEST_F(TexturesControllerTest, PicturesWaitingForTheHostGoAtOnceWhenTheProbeFindsIt) {
    host.UseHost(TestHttpServer::RefusedUrl(""));
    ASSERT_TRUE(host.RunUntil([&] { return !T().IsInternetConnectionReachable(); }));
    const std::vector<std::string> ids = {"w1.jpg", "w2.jpg", "w3.jpg"};
    for (const std::string& id : ids) {
        host.AddPicture("preview", id);
        T().TryLoadTexture(id, false);
    }
    ASSERT_TRUE(host.RunUntil([&] { return failed.size() == ids.size(); }));
    // Far beyond the first retry wait of at most 12 s, so any retry driven by the timer alone
    // would have added failures.
    host.RunFor(30.0);
    EXPECT_EQ(failed.size(), ids.size()) << "tried again while the host was unreachable";
    // Failing because the host is down must not count as the picture being missing.
    for (const std::string& id : ids) EXPECT_FALSE(T().IsTextureUnavailable(id, false)) << id;

    host.UseHost();  // the host is back: sampled at once
    const double back = Time::UnscaledTime();
    ASSERT_TRUE(host.RunUntil([&] { return arrived.size() == ids.size(); }));
    // Five seconds is less than the shortest retry wait of 10 s, so a fresh backoff after the
    // host's return would break this limit.
    EXPECT_LT(Time::UnscaledTime() - back, 5.0);
}

TEST_F(TexturesControllerTest, BodyPastItsCapFailsAsItCrossesIt) {
    struct Case {
        const char* id;
        bool big;
        std::size_t cap;
    };
    // The same id is used for both sizes: they have separate paths and separate caps, and a
    // failure of one must not block the other.
    const Case cases[] = {{"endless.jpg", false, TexturesController::PreviewBodyCap},
                          {"endless.jpg", true, TexturesController::PictureBodyCap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.big ? "picture" : "preview");
        failed.clear();
        const std::string path = std::string(c.big ? "/puzzles/" : "/preview/") + c.id;
        host.server.SetBody(path, std::string(64 * 1024, 'x'));
        host.server.SetRule(path, {TestHttpServer::Fault::Endless});
        Log::StartCapture();
        T().TryLoadTexture(c.id, c.big);
        // The result is kept until the capture has stopped, because a failing assertion leaves the
        // test at once.
        const bool ended = host.RunUntil([&] { return !failed.empty(); });
        const std::string log = Log::StopCapture();
        ASSERT_TRUE(ended);
        // The cap in the message shows that size ended the download, not a timeout or a lost
        // connection.
        EXPECT_NE(log.find("larger than " + std::to_string(c.cap) + " bytes"), std::string::npos) << log;
    }
}

// A body that trickles in but keeps coming must end in an arrival, with no failure announced on
// the way.
TEST_F(TexturesControllerTest, SlowHostStillDelivers) {
    host.AddPicture("preview", "slow.jpg");
    host.server.SetRule("/preview/slow.jpg", {TestHttpServer::Fault::SlowBody, 2, 200, 64});
    T().TryLoadTexture("slow.jpg", false);
    ASSERT_TRUE(host.RunUntil([&] { return Arrived("slow.jpg"); }));
    EXPECT_TRUE(failed.empty());
}

TEST_F(TexturesControllerTest, IdsThatAreNotPlainFileNamesNeverReachPathsOrUrls) {
    Log::StartCapture();
    // Covers a climb to the parent folder, both kinds of path separator, the bare parent name and
    // a control character. AddToQueue is a second way in and has to refuse these ids as well.
    for (const char* id : {"../x.jpg", "a/b.jpg", "a\\b.jpg", "..", "c\x01.jpg"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(T().TryLoadTexture(id, false), nullptr);
        T().AddToQueue(id, false);
        EXPECT_FALSE(T().IsTextureCached(id, false));
    }
    EXPECT_EQ(T().TryLoadTexture("", false), nullptr);
    const std::string log = Log::StopCapture();
    EXPECT_TRUE(T().DownloadingQueue().empty());
    // Gives a wrongly accepted id the time to be sent before the request list is checked.
    host.RunFor(0.5);
    EXPECT_TRUE(host.server.ReceivedRequests().empty());
    // The control character is written to the log as a question mark, so an id can't put raw
    // control bytes there.
    EXPECT_NE(log.find("\"c?.jpg\" skipped"), std::string::npos) << log;
}

TEST_F(TexturesControllerTest, UrlsEncodeTheIdAndJoinWithOneSlash) {
    const std::pair<std::string, std::string> joins[] = {
        {"http://h/", "/preview"}, {"http://h", "preview"}, {"http://h//", "//preview"}};
    // Whether the two parts bring no slash, one each or two each, exactly one is left at the join,
    // and the slashes after the scheme stay untouched.
    for (const auto& [a, b] : joins) EXPECT_EQ(TexturesController::Combine(a, b), "http://h/preview");

    host.UseHost("http://h/");
    // A space becomes %20 and a plus becomes %2B, so neither can be mistaken for the other when
    // the server decodes the path.
    EXPECT_EQ(T().TextureUrl("a b+c.jpg", false), "http://h/preview/a%20b%2Bc.jpg");
    EXPECT_EQ(T().TextureUrl("x.jpg", true), "http://h/puzzles/x.jpg");

    host.UseHost();
    // The round trip through the real server shows that the encoded URL leads back to the file
    // with the space in its name.
    host.AddPicture("preview", "a b.jpg");
    T().TryLoadTexture("a b.jpg", false);
    ASSERT_TRUE(host.RunUntil([&] { return Arrived("a b.jpg"); }));
}

TEST_F(TexturesControllerTest, TutorialModeServesOnlyTheTutorialPicture) {
    TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "TutorialImage");
    TempFolder::WriteFile(assets / "TutorialImage/fantasy_cat.jpg", PictureHostFixture::JpegBytes(90, 16));
    BuiltInResources::SetAssetsFolder(assets.Path().string());
    UserDataStorage::SetTutorialImageName("fantasy_cat.jpg");
    T().IsTutorial = true;
    EXPECT_EQ(T().TryLoadTexture("other.jpg", false), nullptr);
    // The tutorial picture is returned in the same call, yet it is also announced through the
    // event with the size that was asked for. It comes from the assets folder and is only 16 px
    // wide, so the minimum side for downloads doesn't apply to it.
    const TexturePtr cat = T().TryLoadTexture("fantasy_cat.jpg", true);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->Width(), 16);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(arrived[0].big);
    EXPECT_TRUE(T().DownloadingQueue().empty());
    host.RunFor(0.5);
    EXPECT_TRUE(host.server.ReceivedRequests().empty());
    // The assets folder is a static setting, and the temporary one disappears with this test.
    BuiltInResources::SetAssetsFolder("assets");
}

TEST_F(TexturesControllerTest, BigPicturesAreReleasedWhenTheGameSceneEnds) {
    // Empty scene builders are enough: the test needs only the change from one scene to the other.
    SceneManager::Get().RegisterScene(GameConstants::GamePlaySceneName, [](Scene&) {});
    SceneManager::Get().RegisterScene(GameConstants::MenuSceneName, [](Scene&) {});
    SceneManager::Get().LoadScene(GameConstants::GamePlaySceneName);
    host.Frame();
    T().RegisterTextureLoad("big.jpg", std::make_shared<Texture2D>(2, 2), true);
    T().RegisterTextureLoad("small.jpg", std::make_shared<Texture2D>(2, 2), false);
    SceneManager::Get().LoadScene(GameConstants::MenuSceneName);
    host.Frame();
    // Leaving the game scene drops the full-size picture from memory while the preview stays.
    EXPECT_EQ(T().TryLoadTexture("big.jpg", true), nullptr);
    EXPECT_NE(T().TryLoadTexture("small.jpg", false), nullptr);
}

// Every picture seen in a long run would otherwise stay decoded: the cache keeps a bounded number of
// pictures nothing else holds, the oldest going first, and never drops one that is still shown.
TEST_F(TexturesControllerTest, PicturesNobodyShowsAreKeptUpToALimitOldestDroppedFirst) {
    struct Case {
        bool big;
        std::size_t limit;
    };
    for (const Case c : {Case{false, TexturesController::MaxUnusedPreviewsInMemory},
                         Case{true, TexturesController::MaxUnusedPicturesInMemory}}) {
        SCOPED_TRACE(c.big ? "full-size" : "previews");
        const auto id = [&](std::size_t i) { return "p" + std::to_string(i) + (c.big ? "-big.jpg" : ".jpg"); };
        // Five over the limit, two of them held by the test, leaves limit + 3 pictures that nobody
        // holds. The three oldest of those, ids 2 to 4, have to go.
        const std::size_t registered = c.limit + 5;
        std::vector<TexturePtr> shown;
        for (std::size_t i = 0; i < registered; ++i) {
            auto picture = std::make_shared<Texture2D>(2, 2);
            if (i < 2) shown.push_back(picture);  // the two oldest stay on screen
            // Moving the pointer in leaves the cache as the only owner, except for the two copies
            // kept in shown.
            T().RegisterTextureLoad(id(i), std::move(picture), c.big);
        }
        // Pictures in use don't count against the limit, so the total may exceed it by the two
        // that are shown.
        EXPECT_EQ(T().TexturesInMemory(c.big), c.limit + shown.size());
        EXPECT_EQ(T().TryLoadTexture(id(0), c.big), shown[0]);
        EXPECT_EQ(T().TryLoadTexture(id(1), c.big), shown[1]);
        EXPECT_NE(T().TryLoadTexture(id(registered - 1), c.big), nullptr);  // the newest
        EXPECT_EQ(T().TryLoadTexture(id(2), c.big), nullptr);  // the oldest nobody shows
        // Once off screen, a picture counts against the limit like any other.
        shown.clear();
        // The cache now has limit + 3 unused pictures including this new one, and registering it
        // trims them back to the limit, which takes the oldest, id 0, with it.
        T().RegisterTextureLoad(id(registered), std::make_shared<Texture2D>(2, 2), c.big);
        EXPECT_EQ(T().TexturesInMemory(c.big), c.limit);
        EXPECT_EQ(T().TryLoadTexture(id(0), c.big), nullptr);
    }
}

}  // namespace
}  // namespace jigsaw
