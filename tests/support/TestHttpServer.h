// An HTTP server on 127.0.0.1 (ephemeral port) for network tests: serves fixed bodies and a folder,
// records what it receives, and injects faults per path (delay, error status, truncated body,
// dropped connection, slow body, a body that never ends). A second raw socket drops every connection
// without an answer.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace jigsaw::test {

class TestHttpServer {
public:
    // Endless: the path's body sent again and again, chunked, until the client hangs up.
    enum class Fault { None, Delay, Status, Truncate, Drop, SlowBody, Endless };
    struct Rule {
        Fault fault = Fault::None;
        int delayMs = 0;        // Delay: before answering; SlowBody: between chunks
        int status = 200;       // Status
        int chunkBytes = 1;     // SlowBody
    };
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    // A URL whose connections are accepted and closed without any answer.
    std::string DropUrl(const std::string& path) const;
    // A URL on a port nobody listens on (connection refused).
    static std::string RefusedUrl(const std::string& path);

    void SetBody(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
    // Files of the folder answer GET /<relative path> when no fixed body matches.
    void ServeFolder(const std::string& folder);
    void SetRule(const std::string& path, Rule rule);
    void ClearRule(const std::string& path);
    // POST answers with this status (200 by default).
    void SetPostStatus(int status);

    int RequestCount(const std::string& path) const;
    std::vector<Received> ReceivedRequests() const;

private:
    struct Content {
        std::string body;
        std::string type;
    };
    void Install();
    bool Lookup(const std::string& path, Content& out) const;
    void RunDropper();

    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    int _dropSocket = -1;
    int _dropPort = 0;
    std::thread _dropThread;
    std::atomic<bool> _stopping{false};

    mutable std::mutex _mutex;
    std::map<std::string, Content> _bodies;
    std::map<std::string, Rule> _rules;
    std::string _folder;
    int _postStatus = 200;
    std::vector<Received> _received;
};

}  // namespace jigsaw::test
