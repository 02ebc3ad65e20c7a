#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Net {

// One WebSocket connection carrying binary messages. On the desktop libwebsockets serves it on a worker
// thread of its own; in the browser it is the browser's WebSocket. Either way the game only ever polls:
// nothing here blocks the frame.
class WebSocket {
public:
    struct Event {
        enum class Kind { Opened, Message, Closed };
        Kind kind = Kind::Message;
        std::vector<uint8_t> bytes;
        // Closed: why, for the log and the player.
        std::string reason;
    };

    // Frames larger than this are dropped while they arrive.
    static constexpr size_t MaxMessageBytes = 16 * 1024;

    WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;
    // Closes the connection, if any, and waits for the worker, which stops at once.
    ~WebSocket();

    // ws:// or wss://. False, with the reason in why, for an address that cannot be opened at all; a
    // connection that fails later ends in a Closed event.
    bool Open(const std::string& url, std::string* why);
    void Send(std::vector<uint8_t> bytes);
    void Close();
    // What happened since the last call, in order.
    std::vector<Event> Poll();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

struct SocketAddress {
    bool secure = false;
    std::string host;
    int port = 0;
    // The path and query, from the first '/'.
    std::string path;
};

// Empty host for an address that is not ws:// or wss://.
SocketAddress ParseSocketAddress(const std::string& url);

} // namespace Engine::Net
