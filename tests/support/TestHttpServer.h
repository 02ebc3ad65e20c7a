#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// What the server answers on one path.
struct HttpReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    // Sent as Location with a 3xx status.
    std::string location;
    // Sends the body one byte at a time with this pause in between: a server too slow to wait for.
    int trickleMs = 0;
    // Claims this many bytes in Content-Length and then closes after the body: a cut-off answer.
    size_t claimedLength = 0;
    // Sends no Content-Length and ends the body by closing: the size is known only while reading.
    bool noLength = false;

    static HttpReply Ok(std::string body) {
        HttpReply reply;
        reply.body = std::move(body);
        return reply;
    }
    static HttpReply Status(int status, std::string body = {}) {
        HttpReply reply = Ok(std::move(body));
        reply.status = status;
        return reply;
    }
    static HttpReply Redirect(std::string location) {
        HttpReply reply = Status(302);
        reply.location = std::move(location);
        return reply;
    }
    HttpReply Trickled(int ms) const {
        HttpReply reply = *this;
        reply.trickleMs = ms;
        return reply;
    }
    HttpReply WithoutLength() const {
        HttpReply reply = *this;
        reply.noLength = true;
        return reply;
    }
    HttpReply Claiming(size_t length) const {
        HttpReply reply = *this;
        reply.claimedLength = length;
        return reply;
    }
    HttpReply As(std::string type) const {
        HttpReply reply = *this;
        reply.contentType = std::move(type);
        return reply;
    }
};

// A small HTTP/1.1 server on 127.0.0.1 at a free port, a thread per connection, for tests of web
// fetches against a real socket. Unknown paths answer 404.
class TestHttpServer {
public:
    TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;
    ~TestHttpServer();

    void Serve(const std::string& path, HttpReply reply);
    std::string Url(const std::string& path) const;
    int Port() const { return port_; }
    int Hits(const std::string& path) const;

private:
    void AcceptLoop();
    void Answer(int connection);
    void SendReply(int connection, const HttpReply& reply);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, HttpReply> replies_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace TestSupport
