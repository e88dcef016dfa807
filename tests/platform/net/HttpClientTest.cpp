/*
 * Runs HttpClient against a local test server that can delay, cut short or drop its answers, and
 * against file URLs. The client is driven by polling: a request is handed over with a callback,
 * and PumpUntil calls Poll again and again until the callback has filled a local result. Failures
 * come back as an outcome with an error text, where the numbers are curl's own codes: 7 for a
 * refused connection, 18 for a body cut short, 28 for a timeout, 52 for an empty reply and 60 for
 * a certificate that fails verification.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <thread>

#include <algorithm>
#include <optional>

#include "platform/net/HttpClient.h"
#include "support/PumpUntil.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw {
namespace {

using test::PumpUntil;
using test::TempFolder;
using test::TestHttpServer;
using Fault = TestHttpServer::Fault;

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

class HttpClientTest : public ::testing::Test {
protected:
    // Makes an asynchronous request look synchronous by polling until the callback has stored the
    // response. If that does not happen in time, the test is marked failed and a default response
    // is returned, so callers can read it without a check.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> result;
        client.Send(std::move(request), [&](HttpResponse& r) { result = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }, [&] { client.Poll(); }));
        return result.value_or(HttpResponse{});
    }
    HttpResponse Fetch(const std::string& url) {
        HttpRequest r;
        r.url = url;
        return Fetch(std::move(r));
    }

    TestHttpServer server;
    TempFolder dir;
    HttpClient client{4};
    const std::string picture = std::string(20000, 'p');
};

TEST_F(HttpClientTest, OutcomesOfOneGet) {
    server.SetBody("/preview/cat01", picture);
    for (const char* path : {"/truncated", "/dropped", "/error"}) server.SetBody(path, picture);
    server.SetRule("/truncated", {Fault::Truncate});
    server.SetRule("/dropped", {Fault::Drop});
    server.SetRule("/error", {Fault::Status, 0, 500});
    TempFolder::WriteFile(dir / "local file.jpg", "local bytes");

    struct Case {
        std::string name;
        std::string url;
        HttpOutcome outcome;
        long status;
        std::string body;   // expected body on success
        std::string error;  // part of the error text otherwise
    };
    // A failure after the headers arrived keeps the status, hence 200 with a failed outcome for
    // the truncated and dropped answers, while 0 means no status was received. A file that is read
    // in full reports 200 as if it came over HTTP, and %20 in its path is decoded to the space in
    // the file name.
    const Case cases[] = {
        {"ok", server.Url("/preview/cat01"), HttpOutcome::Success, 200, picture, ""},
        {"404", server.Url("/preview/none"), HttpOutcome::Failed, 404, "", "HTTP 404 Not Found"},
        {"500", server.Url("/error"), HttpOutcome::Failed, 500, "", "HTTP 500 Internal Server Error"},
        {"truncated", server.Url("/truncated"), HttpOutcome::Failed, 200, "", "curl error 18"},
        {"dropped mid-answer", server.Url("/dropped"), HttpOutcome::Failed, 200, "", "curl error 18"},
        {"dropped before answering", server.DropUrl("/x"), HttpOutcome::Failed, 0, "", "curl error 52"},
        {"refused", TestHttpServer::RefusedUrl("/x"), HttpOutcome::Failed, 0, "", "curl error 7"},
        {"file", "file://" + (dir / "local%20file.jpg"), HttpOutcome::Success, 200, "local bytes", ""},
        {"missing file", "file://" + (dir / "none.jpg"), HttpOutcome::Failed, 0, "", "file not found"},
        {"remote file host", "file://elsewhere/x.jpg", HttpOutcome::Failed, 0, "", "remote host"},
        {"other scheme", "ftp://127.0.0.1/x", HttpOutcome::Failed, 0, "", "unsupported URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse r = Fetch(c.url);
        EXPECT_EQ(r.outcome, c.outcome) << r.error;
        EXPECT_EQ(r.status, c.status);
        if (c.outcome == HttpOutcome::Success) {
            EXPECT_EQ(Text(r.body), c.body);
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
}

TEST_F(HttpClientTest, LimitsEndTransfersThatTakeTooLong) {
    server.SetBody("/slow", std::string(200, 's'));
    server.SetRule("/slow", {Fault::SlowBody, 300, 200, 1});
    server.SetBody("/big", picture);

    HttpRequest slow;
    slow.url = server.Url("/slow");
    // Asks for the transfer to be given up when it stays below 100 bytes per second for one
    // second, which the 200-byte slow body runs into.
    slow.lowSpeedLimitBytes = 100;
    slow.lowSpeedTimeSeconds = 1;
    const HttpResponse timedOut = Fetch(slow);
    EXPECT_EQ(timedOut.outcome, HttpOutcome::Failed);
    EXPECT_NE(timedOut.error.find("curl error 28"), std::string::npos) << timedOut.error;

    // Bodies past the request's cap, announced or not, and files that are too long or never end.
    server.SetRule("/endless", {Fault::Endless});
    server.SetBody("/endless", picture);
    TempFolder::WriteFile(dir / "big.jpg", picture);
    // The 20000-byte picture is over the cap of 1000 bytes set below. /dev/zero never ends and has
    // no useful size, so it is turned away for not being a regular file rather than by counting
    // bytes.
    const std::pair<std::string, const char*> tooBig[] = {
        {server.Url("/big"), "response larger than 1000 bytes"},
        {server.Url("/endless"), "response larger than 1000 bytes"},
        {"file://" + (dir / "big.jpg"), "file larger than 1000 bytes"},
        {"file:///dev/zero", "not a regular file"},
    };
    for (const auto& [url, error] : tooBig) {
        SCOPED_TRACE(url);
        HttpRequest big;
        big.url = url;
        big.maxBodyBytes = 1000;
        const HttpResponse refused = Fetch(big);
        EXPECT_EQ(refused.outcome, HttpOutcome::Failed);
        EXPECT_NE(refused.error.find(error), std::string::npos) << refused.error;
    }
}

TEST_F(HttpClientTest, FramesKeepRunningWhileATransferWaits) {
    server.SetBody("/late", "late");
    server.SetRule("/late", {Fault::Delay, 300});
    std::optional<HttpResponse> result;
    client.Get(server.Url("/late"), [&](HttpResponse& r) { result = std::move(r); });
    int frames = 0;
    // Each pass counts as one frame, so a Poll that blocked until the answer came would leave the
    // count near one.
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }, [&] { client.Poll(), ++frames; }));
    EXPECT_TRUE(result->IsOk());
    EXPECT_GT(frames, 10);  // many polls returned while the server was still holding the answer
}

TEST_F(HttpClientTest, AbortEndsQueuedRunningAndFileTransfers) {
    server.SetBody("/late", "late");
    server.SetRule("/late", {Fault::Delay, 2000});
    TempFolder::WriteFile(dir / "f", "file");
    // With a single slot the first request runs and the second has to wait, which gives the test
    // one of each to abort.
    client.SetMaxInFlight(1);
    std::vector<HttpOutcome> outcomes(3, HttpOutcome::Success);
    int calls = 0;
    auto record = [&](int i) {
        // The index is a parameter that is gone when record returns, so the callback copies it,
        // while the outcomes and the counter live in the test and are held by reference.
        return [&, i](HttpResponse& r) {
            outcomes[i] = r.outcome;
            ++calls;
        };
    };
    const HttpRequestId running = client.Get(server.Url("/late"), record(0));
    const HttpRequestId queued = client.Get(server.Url("/late"), record(1));
    client.Poll();
    EXPECT_EQ(client.InFlightCount(), 1);
    EXPECT_EQ(client.QueuedCount(), 1);
    client.Abort(queued);
    client.Abort(running);
    EXPECT_EQ(calls, 0);  // never inside Abort
    // Aborted before the next Poll, so it ends as Aborted although the file exists and could be
    // read.
    const HttpRequestId file = client.Get("file://" + (dir / "f"), record(2));
    client.Abort(file);
    ASSERT_TRUE(PumpUntil([&] { return calls == 3; }, [&] { client.Poll(); }));
    EXPECT_EQ(outcomes, std::vector<HttpOutcome>(3, HttpOutcome::Aborted));
    client.Abort(running);  // finished ids are ignored
    client.Poll();
    EXPECT_EQ(calls, 3);
}

TEST_F(HttpClientTest, NeverMoreTransfersThanAskedFor) {
    server.SetBody("/p", "x");
    server.SetRule("/p", {Fault::Delay, 50});
    client.SetMaxInFlight(2);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) client.Get(server.Url("/p"), [&order, i](HttpResponse&) { order.push_back(i); });
    int peak = 0;
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 5; }, [&] {
        client.Poll();
        peak = std::max(peak, client.InFlightCount());
        EXPECT_LE(client.InFlightCount(), 2);
    }));
    // Reaching exactly two shows that transfers do overlap; the check above alone would also pass
    // if they ran one by one.
    EXPECT_EQ(peak, 2);
    EXPECT_EQ(server.RequestCount("/p"), 5);
}

TEST_F(HttpClientTest, PostCarriesBodyAndHeaders) {
    HttpRequest post;
    post.url = server.Url("/upload");
    post.method = "POST";
    post.body = Bytes{'{', '}', '\n'};
    post.headers = {{"Content-Type", "application/x-ndjson"}};
    EXPECT_TRUE(Fetch(post).IsOk());
    const auto received = server.ReceivedRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].body, "{}\n");
    EXPECT_EQ(received[0].headers.at("Content-Type"), "application/x-ndjson");
}

TEST_F(HttpClientTest, ReachabilityOfAHost) {
    // A file URL counts as reachable even if the folder does not exist, and text that is no URL
    // still gets an answer, which is false.
    const std::pair<std::string, bool> cases[] = {
        {server.Url("/anything"), true},
        {TestHttpServer::RefusedUrl("/x"), false},
        {"file:///no/such/folder", true},
        {"not a url", false},
    };
    for (const auto& [url, expected] : cases) {
        std::optional<bool> reachable;
        client.ProbeReachability(url, [&](bool r) { reachable = r; });
        ASSERT_TRUE(PumpUntil([&] { return reachable.has_value(); }, [&] { client.Poll(); })) << url;
        EXPECT_EQ(*reachable, expected) << url;
    }
    EXPECT_EQ(server.RequestCount("/anything"), 0);  // a probe sends no request
}

TEST_F(HttpClientTest, HttpsRefusesAnUntrustedCertificate) {
    const std::string key = dir / "key.pem";
    const std::string cert = dir / "cert.pem";
    // The certificate signs itself, so no authority known to the client vouches for it.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                                key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    tls.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    // Binding before the thread starts means the port is known here; listening then blocks that
    // thread until stop is called.
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const HttpResponse r = Fetch("https://127.0.0.1:" + std::to_string(port) + "/x");
    tls.stop();
    // A std::thread must be joined before it is destroyed, or the program terminates. The stop
    // call lets the listening call return so that join can finish.
    thread.join();
    EXPECT_EQ(r.outcome, HttpOutcome::Failed);
    EXPECT_NE(r.error.find("curl error 60"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
}

}  // namespace
}  // namespace jigsaw
