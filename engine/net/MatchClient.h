#pragma once

#include "engine/net/Msgpack.h"
#include "engine/net/WebSocket.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class WebFetch;
}

namespace Engine::Net {

// A seat in a room of the match server: matchmaking over HTTP (the web fetch), then the room over a
// WebSocket. Everything it does is polled from the frame; a refused seat, a bad answer or a lost
// connection ends in the Closed state with the reason in Error(), never in a wait.
class MatchClient {
public:
    enum class State { Idle, Matchmaking, Connecting, InRoom, Closed };
    struct Message {
        std::string type;
        MsgValue body;
    };

    explicit MatchClient(WebFetch& web);
    MatchClient(const MatchClient&) = delete;
    MatchClient& operator=(const MatchClient&) = delete;
    ~MatchClient();

    // server is the match server's http(s) address; method one of "create", "joinOrCreate", "joinById";
    // target the room type, or the room's code for joinById; options a JSON object for the room.
    void Join(const std::string& server, const std::string& method, const std::string& target,
              const std::string& optionsJson);
    void Send(const std::string& type, const MsgValue& body);
    // The room's messages since the last call, in order; bad ones are dropped with a log line. A connection
    // that drops while in the room is taken up again once, with the seat's reconnection token; when that
    // works a message of the type Reconnected comes in the line.
    static constexpr const char* Reconnected = "@reconnected";
    std::vector<Message> Poll();
    // Leaves the room on purpose; the server tells the other seat at once.
    void Leave();

    State GetState() const { return state_; }
    const std::string& RoomId() const { return roomId_; }
    const std::string& Error() const { return error_; }
    size_t BytesSent() const { return bytesSent_; }
    size_t BytesReceived() const { return bytesReceived_; }

private:
    void Reserved(const std::string& server, const std::vector<uint8_t>& answer, long status);
    void Matchmake(const std::string& method, const std::string& target, const std::string& body);
    void Reconnect();
    void Fail(const std::string& why);
    void Handle(const WebSocket::Event& event, std::vector<Message>& out);

    WebFetch& web_;
    uint64_t fetch_ = 0;
    std::unique_ptr<WebSocket> socket_;
    State state_ = State::Idle;
    std::string roomId_;
    std::string error_;
    std::string reconnectionToken_;
    std::string server_;
    bool reconnecting_ = false;
    bool reconnected_ = false;
    size_t bytesSent_ = 0;
    size_t bytesReceived_ = 0;
    std::vector<std::vector<uint8_t>> early_;
};

} // namespace Engine::Net
