/*
 * Runs two loopback listeners on their own threads: an httplib server that answers from fixed
 * bodies or a folder, and a raw socket that closes its connections unanswered. Test threads change
 * bodies, rules and status while handlers read them, so that state and the request record are
 * guarded by _mutex. A GET is recorded first, then its content and rule are copied under the lock,
 * and the fault is played out after the lock is released. _stopping ends the streaming bodies and
 * the dropper at shutdown.
 */
#include "support/TestHttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace jigsaw::test {

namespace {

// Port 0 lets the system pick a free port, and getsockname then reads back which one it chose. The
// caller owns the returned descriptor.
int ListenLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    port = ntohs(addr.sin_port);
    return fd;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

TestHttpServer::TestHttpServer() : _server(std::make_unique<httplib::Server>()) {
    // The handlers are registered before the listening thread starts, so no request can arrive
    // without one.
    Install();
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("test server: cannot bind 127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    while (!_server->is_running()) Sleep(1);
    // The socket must be listening before the thread that polls it starts; a URL handed out after
    // construction therefore already accepts connections.
    _dropSocket = ListenLoopback(_dropPort);
    _dropThread = std::thread([this] { RunDropper(); });
}

TestHttpServer::~TestHttpServer() {
    // Set first, because a slow or endless body checks this flag and could otherwise keep the
    // server thread from finishing, and the dropper loop ends on it too. The drop socket is closed
    // after its thread is joined, so it is not polled once closed.
    _stopping = true;
    _server->stop();
    _thread.join();
    _dropThread.join();
    ::close(_dropSocket);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::string TestHttpServer::DropUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_dropPort) + path;
}

std::string TestHttpServer::RefusedUrl(const std::string& path) {
    int port = 0;
    // Taking a port from the system and closing it at once yields one that was free a moment ago,
    // so a connection to it is refused.
    const int fd = ListenLoopback(port);
    ::close(fd);  // nobody listens there now
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void TestHttpServer::SetBody(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(_mutex);
    _bodies[path] = Content{std::move(body), std::move(contentType)};
}

void TestHttpServer::ServeFolder(const std::string& folder) {
    std::lock_guard lock(_mutex);
    _folder = folder;
}

void TestHttpServer::SetRule(const std::string& path, Rule rule) {
    std::lock_guard lock(_mutex);
    _rules[path] = rule;
}

void TestHttpServer::ClearRule(const std::string& path) {
    std::lock_guard lock(_mutex);
    _rules.erase(path);
}

void TestHttpServer::SetPostStatus(int status) {
    std::lock_guard lock(_mutex);
    _postStatus = status;
}

// Counts GET and POST together by exact path. Requests are recorded before a fault is applied, so
// delayed and failed ones count, but connections to the drop socket do not.
int TestHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const Received& r : _received) n += r.path == path ? 1 : 0;
    return n;
}

std::vector<TestHttpServer::Received> TestHttpServer::ReceivedRequests() const {
    std::lock_guard lock(_mutex);
    return _received;
}

// The caller must hold _mutex: it is not recursive, so locking it again here would deadlock. A
// fixed body wins over a file of the same path, and a path containing ".." is not looked up in the
// folder.
bool TestHttpServer::Lookup(const std::string& path, Content& out) const {
    const auto it = _bodies.find(path);
    if (it != _bodies.end()) {
        out = it->second;
        return true;
    }
    if (_folder.empty() || path.find("..") != std::string::npos) return false;
    // The request path brings its own leading slash, so folder /tmp/a and path /b.jpg open
    // /tmp/a/b.jpg.
    std::ifstream in(_folder + path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = Content{s.str(), "application/octet-stream"};
    return true;
}

void TestHttpServer::Install() {
    auto record = [this](const httplib::Request& req) {
        Received r{req.method, req.path, req.body, {}};
        // Headers go into a plain map, so of a repeated header the last value is kept.
        for (const auto& [name, value] : req.headers) r.headers[name] = value;
        std::lock_guard lock(_mutex);
        _received.push_back(std::move(r));
    };

    _server->Post(".*", [this, record](const httplib::Request& req, httplib::Response& res) {
        // Has to run before the lock below, because record takes the same mutex itself.
        record(req);
        std::lock_guard lock(_mutex);
        res.status = _postStatus;
        res.set_content("ok", "text/plain");
    });

    _server->Get(".*", [this, record](const httplib::Request& req, httplib::Response& res) {
        record(req);
        Content content;
        Rule rule;
        bool found = false;
        {
            // Held just while copying. Sleeping or sending under the lock would block test threads
            // that set rules or count requests in the meantime.
            std::lock_guard lock(_mutex);
            found = Lookup(req.path, content);
            const auto it = _rules.find(req.path);
            if (it != _rules.end()) rule = it->second;
        }
        // After the pause a Delay rule takes the default branch below and sends the whole body.
        if (rule.fault == Fault::Delay) Sleep(rule.delayMs);
        // A missing path answers 404 even under a Status rule; the rule's own status is used when
        // there is content, so 503 is sent for a known path.
        if (rule.fault == Fault::Status || !found) {
            res.status = found ? rule.status : 404;
            res.set_content(found ? "injected failure" : "not found", "text/plain");
            return;
        }
        // The providers below run after this handler has returned, so each captures a shared
        // pointer that keeps the body alive until sending ends.
        auto body = std::make_shared<std::string>(std::move(content.body));
        switch (rule.fault) {
            case Fault::Truncate:
                // Announces the full length, sends half, then closes.
                res.set_content_provider(body->size(), content.type,
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             // For a 10-byte body the header announces 10, 5 bytes
                                             // go out, and returning false ends the transfer, so
                                             // the client sees too short a body.
                                             if (offset == 0) sink.write(body->data(), body->size() / 2);
                                             return false;
                                         });
                return;
            // Here the client still gets the response header with the full length but no body,
            // unlike DropUrl, where nothing is answered at all.
            case Fault::Drop:
                res.set_content_provider(body->size(), content.type,
                                         [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            case Fault::SlowBody:
                res.set_chunked_content_provider(
                    content.type, [this, body, rule](size_t offset, httplib::DataSink& sink) {
                        if (_stopping) return false;
                        if (offset >= body->size()) {
                            sink.done();
                            return true;
                        }
                        Sleep(rule.delayMs);
                        // The last chunk is cut to what remains: 10 bytes with chunkBytes 4 go out
                        // as 4, 4 and 2, with a pause before each.
                        const size_t n = std::min(body->size() - offset, static_cast<size_t>(rule.chunkBytes));
                        return sink.write(body->data() + offset, n);
                    });
                return;
            case Fault::Endless:
                res.set_chunked_content_provider(content.type, [this, body](size_t, httplib::DataSink& sink) {
                    // Stops at shutdown or when a write fails because the client has gone. An
                    // empty body ends at once, since repeating it would send nothing.
                    return !_stopping && !body->empty() && sink.write(body->data(), body->size());
                });
                return;
            default: res.set_content(*body, content.type); return;
        }
    });
}

void TestHttpServer::RunDropper() {
    while (!_stopping) {
        pollfd p{_dropSocket, POLLIN, 0};
        // The 20 ms limit lets the loop look at _stopping regularly; a blocking accept would hold
        // up the join in the destructor when no client connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept4(_dropSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        char buf[1024];
        pollfd c{client, POLLIN, 0};
        // Waits at most 500 ms for the request, so a client that connects and stays silent cannot
        // hold this thread for long.
        if (::poll(&c, 1, 500) > 0) (void)::recv(client, buf, sizeof buf, 0);  // take the request, answer nothing
        ::close(client);
    }
}

}  // namespace jigsaw::test
