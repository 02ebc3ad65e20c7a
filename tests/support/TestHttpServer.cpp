/*
 * Serves canned replies over real sockets so that web fetches can be tested with slow, cut-off or
 * redirecting answers. The constructor binds a port and starts an accepting thread, which gives
 * each connection a thread of its own to read the path, look up the reply and send it. The reply
 * and hit tables are shared with the test's thread under one mutex. The destructor stops and joins
 * all threads.
 */
#include "tests/support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace TestSupport {

namespace {

// A send may take only part of the data: if 6 of 10 bytes go out, the loop continues with the
// other 4. MSG_NOSIGNAL turns a client that hung up into a false return instead of a signal that
// would end the test program.
bool SendAll(int connection, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

std::string StatusText(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// The request line's path; the rest of the request is read and ignored.
std::string ReadPath(int connection) {
    std::string request;
    char buffer[1024];
    // The headers can arrive in pieces, so the end marker is sought in everything read so far. The
    // size check bounds a request that has no end.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        pollfd wait{connection, POLLIN, 0};
        // Two seconds of silence give an empty path, so a silent client cannot hold up the join in
        // the destructor for long.
        if (::poll(&wait, 1, 2000) <= 0) {
            return {};
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return {};
        }
        request.append(buffer, static_cast<size_t>(got));
    }
    // In "GET /list.json HTTP/1.1" the spaces are at 3 and 14, giving the 10 characters from 4. A
    // query stays part of the path.
    const size_t start = request.find(' ');
    const size_t end = request.find(' ', start + 1);
    return start == std::string::npos || end == std::string::npos
               ? std::string()
               : request.substr(start + 1, end - start - 1);
}

} // namespace

TestHttpServer::TestHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below, so servers can
    // run side by side.
    address.sin_port = 0;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, once the listener is ready for the thread to use.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    // The flag comes first so that the accepting loop and trickling replies see it. The listener
    // is closed only after the join, as the loop still polls it until then.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
    // No lock is needed: the accepting thread, the only one that adds here, has ended.
    for (std::thread& connection : connections_) {
        connection.join();
    }
}

void TestHttpServer::Serve(const std::string& path, HttpReply reply) {
    const std::lock_guard lock(mutex_);
    // Replaces an earlier reply for the path but leaves its hit count alone.
    replies_[path] = std::move(reply);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int TestHttpServer::Hits(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    // Looks up without adding an entry. Paths answered with 404 are counted too.
    auto found = hits_.find(path);
    return found == hits_.end() ? 0 : found->second;
}

void TestHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd wait{listener_, POLLIN, 0};
        // Waking every 100 ms lets the loop notice the stop flag without a new connection.
        if (::poll(&wait, 1, 100) <= 0) {
            continue;
        }
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            continue;
        }
        // The descriptor is captured by value because the local variable is gone when the loop
        // goes on. The new thread closes it.
        connections_.emplace_back([this, connection] {
            Answer(connection);
            ::close(connection);
        });
    }
}

void TestHttpServer::Answer(int connection) {
    const std::string path = ReadPath(connection);
    HttpReply reply;
    {
        // The reply is copied under the lock and sent after it is released, so a slow answer
        // blocks neither other connections nor Serve and Hits.
        const std::lock_guard lock(mutex_);
        ++hits_[path];
        auto found = replies_.find(path);
        if (found == replies_.end()) {
            reply.status = 404;
            reply.body = "no such path";
        } else {
            reply = found->second;
        }
    }
    SendReply(connection, reply);
}

void TestHttpServer::SendReply(int connection, const HttpReply& reply) {
    // A claim of 100 with a body of 10 announces 100, and the client sees the connection close 90
    // bytes early.
    const size_t length = reply.claimedLength > 0 ? reply.claimedLength : reply.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) + "\r\n" +
                       "Content-Type: " + reply.contentType + "\r\n" + "Connection: close\r\n";
    if (!reply.noLength) {
        head += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    if (!reply.location.empty()) {
        head += "Location: " + reply.location + "\r\n";
    }
    head += "\r\n";
    if (!SendAll(connection, head.data(), head.size())) {
        return;
    }
    if (reply.trickleMs <= 0) {
        SendAll(connection, reply.body.data(), reply.body.size());
        return;
    }
    for (const char byte : reply.body) {
        // Checking the flag before each byte keeps a long trickle from delaying the destructor by
        // more than about one pause.
        if (stopping_ || !SendAll(connection, &byte, 1)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.trickleMs));
    }
}

} // namespace TestSupport
