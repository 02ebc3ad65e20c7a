/*
 * Takes a seat in a match server's room and carries typed messages both ways. Join posts to the
 * matchmaking address, Reserved turns the JSON answer into a WebSocket address and opens it, and
 * the room's Joined frame moves the state to InRoom. Poll hands each socket event to Handle, so
 * the join can't finish unless Poll keeps being called. Frames sent before InRoom wait in early_.
 * A drop inside the room goes once through Reconnect and the same matchmaking path; refusals and
 * lost connections end in Closed through Fail.
 */
#include "engine/net/MatchClient.h"

#include "engine/net/RoomProtocol.h"
#include "engine/platform/Log.h"
#include "engine/platform/WebFetch.h"

#include <nlohmann/json.hpp>

namespace Engine::Net {

namespace {

// Accepts 1 to 64 ASCII letters, digits, underscores or hyphens. Text that passes can be joined
// into a URL path or query as it is, with no escaping.
bool IsIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// "http://host:port/" to "ws://host:port", or empty for anything else.
std::string SocketBase(const std::string& server) {
    if (server.rfind("http://", 0) == 0) {
        return "ws://" + server.substr(7);
    }
    if (server.rfind("https://", 0) == 0) {
        return "wss://" + server.substr(8);
    }
    return {};
}

std::string WithoutTrailingSlash(std::string text) {
    while (!text.empty() && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

} // namespace

// Keeps a reference, so the WebFetch has to outlive this client, whose destructor may still call
// it.
MatchClient::MatchClient(WebFetch& web) : web_(web) {}

MatchClient::~MatchClient() {
    // The fetch callback holds this, so a request still running must be cancelled before the
    // object goes.
    if (fetch_) {
        web_.Cancel(fetch_);
    }
}

// The first reason wins: once Closed, a later failure changes neither the state nor error_, and
// nothing more is logged.
void MatchClient::Fail(const std::string& why) {
    if (state_ == State::Closed) {
        return;
    }
    state_ = State::Closed;
    error_ = why;
    Log::Warning("Match server: " + why);
}

void MatchClient::Join(const std::string& server, const std::string& method, const std::string& target,
                       const std::string& optionsJson) {
    const std::string base = WithoutTrailingSlash(server);
    if (SocketBase(base).empty()) {
        Fail("the match server's address \"" + server + "\" is not http:// or https://");
        return;
    }
    if (!IsIdentifier(method) || !IsIdentifier(target)) {
        Fail("a room name or code \"" + target + "\" of other characters than letters and digits");
        return;
    }
    // Stored before Matchmake, which reads it, and kept so that Reconnect can ask the same server
    // again.
    server_ = base;
    Matchmake(method, target, optionsJson.empty() ? "{}" : optionsJson);
}

void MatchClient::Matchmake(const std::string& method, const std::string& target, const std::string& body) {
    const std::string base = server_;
    WebRequest request;
    request.url = base + "/matchmake/" + method + "/" + target;
    request.postJson = body;
    request.maxBytes = 16 * 1024;
    request.totalTimeoutMs = 10000;
    request.maxRedirects = 0;
    request.allowLocalNetwork = true;
    // Either state makes Send queue its frames. A reconnect skips Matchmaking and shows as
    // Connecting from the start.
    state_ = reconnecting_ ? State::Connecting : State::Matchmaking;
    fetch_ = web_.Start(request, [this, base](const WebResult& result) {
        // Zero means no request is running; cleared first so that Leave and the destructor don't
        // cancel one that has finished.
        fetch_ = 0;
        if (!result.ok) {
            Fail("matchmaking failed: " + result.error);
            return;
        }
        Reserved(base, result.body, result.status);
    });
}

void MatchClient::Reserved(const std::string& server, const std::vector<uint8_t>& answer, long status) {
    // The last argument turns exceptions off: a body that doesn't parse comes back as a discarded
    // value, tested next.
    const nlohmann::json reply = nlohmann::json::parse(answer.begin(), answer.end(), nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        Fail("matchmaking answered with something that is not JSON (HTTP " + std::to_string(status) + ")");
        return;
    }
    if (reply.contains("error")) {
        const std::string why = reply["error"].is_string() ? reply["error"].get<std::string>() : "refused";
        Fail("the seat was refused: " + why);
        return;
    }
    const nlohmann::json& room = reply.value("room", nlohmann::json::object());
    const std::string sessionId = reply.value("sessionId", "");
    const std::string processId = room.is_object() ? room.value("processId", "") : "";
    roomId_ = room.is_object() ? room.value("roomId", "") : "";
    // All three go into the socket address unescaped, and roomId_ serves again as Matchmake's
    // target in Reconnect, which does not pass through Join's checks.
    if (!IsIdentifier(sessionId) || !IsIdentifier(processId) || !IsIdentifier(roomId_)) {
        Fail("matchmaking answered without a usable room");
        return;
    }
    // A room held by another process of the same matchmaking is reached at that process's own address.
    std::string base = SocketBase(server);
    const std::string publicAddress = room.value("publicAddress", "");
    if (!publicAddress.empty()) {
        // Any of these would end the host part or change how it is read, and the room's path
        // appended below would land in the wrong place.
        if (publicAddress.find_first_of("/@ ?#") != std::string::npos) {
            Fail("matchmaking named an odd address for the room");
            return;
        }
        base = base.substr(0, base.find("://") + 3) + publicAddress;
    }
    socket_ = std::make_unique<WebSocket>();
    std::string why;
    const std::string again = reconnecting_ ? "&reconnectionToken=" + reconnectionToken_ : "";
    if (!socket_->Open(base + "/" + processId + "/" + roomId_ + "?sessionId=" + sessionId + again, &why)) {
        Fail(why);
        return;
    }
    state_ = State::Connecting;
}

void MatchClient::Send(const std::string& type, const MsgValue& body) {
    std::vector<uint8_t> frame = RoomProtocol::Data(type, body);
    bytesSent_ += frame.size();
    if (state_ == State::InRoom) {
        socket_->Send(std::move(frame));
    } else if (state_ == State::Connecting || state_ == State::Matchmaking) {
        early_.push_back(std::move(frame));
    }
}

void MatchClient::Leave() {
    if (socket_ && state_ == State::InRoom) {
        socket_->Send(RoomProtocol::Leave());
    }
    if (fetch_) {
        web_.Cancel(fetch_);
        fetch_ = 0;
    }
    if (state_ != State::Closed) {
        // Set here rather than through Fail, since leaving on purpose deserves no warning. With
        // the state Closed, the socket's own Closed event no longer starts a reconnect.
        state_ = State::Closed;
        error_ = "left";
    }
}

std::vector<MatchClient::Message> MatchClient::Poll() {
    std::vector<Message> out;
    if (!socket_) {
        return out;
    }
    for (const WebSocket::Event& event : socket_->Poll()) {
        Handle(event, out);
    }
    return out;
}

// The server keeps the seat a few seconds for this; one attempt, and the match goes on or ends.
void MatchClient::Reconnect() {
    // Never set back, so a second drop goes to Fail instead of trying again.
    reconnecting_ = true;
    Log::Warning("Match server: the connection dropped; taking the seat up again");
    const std::string token = reconnectionToken_;
    reconnectionToken_.clear();
    Matchmake("reconnect", roomId_, nlohmann::json{{"reconnectionToken", token}}.dump());
    reconnectionToken_ = token;
}

void MatchClient::Handle(const WebSocket::Event& event, std::vector<Message>& out) {
    // Must come before the general Closed case, which gives up. It needs a token from an earlier
    // Joined frame, and one that can stand in a URL.
    if (event.kind == WebSocket::Event::Kind::Closed && state_ == State::InRoom && !reconnecting_ &&
        !reconnectionToken_.empty() && IsIdentifier(reconnectionToken_)) {
        Reconnect();
        return;
    }
    if (event.kind == WebSocket::Event::Kind::Closed) {
        Fail("the connection to the match server ended (" + event.reason + ")");
        return;
    }
    if (event.kind != WebSocket::Event::Kind::Message || state_ == State::Closed) {
        return;
    }
    bytesReceived_ += event.bytes.size();
    std::string why;
    std::optional<RoomProtocol::Frame> frame = RoomProtocol::Parse(event.bytes, &why);
    if (!frame) {
        // A frame that can't be parsed costs only itself; the connection and the state stay as
        // they are.
        Log::Warning("Match server: dropped " + why);
        return;
    }
    switch (frame->kind) {
    case RoomProtocol::Frame::Kind::Joined:
        reconnectionToken_ = frame->reconnectionToken;
        // The acknowledgement goes out ahead of the queued frames, which then follow in the order
        // Send received them.
        socket_->Send(RoomProtocol::JoinAcknowledgement());
        state_ = State::InRoom;
        if (reconnecting_ && !reconnected_) {
            reconnected_ = true;
            out.push_back({Reconnected, MsgValue()});
        }
        for (std::vector<uint8_t>& early : early_) {
            socket_->Send(std::move(early));
        }
        early_.clear();
        break;
    case RoomProtocol::Frame::Kind::Data:
        out.push_back({std::move(frame->type), std::move(frame->body)});
        break;
    case RoomProtocol::Frame::Kind::Error:
        Fail("the room answered error " + std::to_string(frame->code) + " " + frame->type);
        break;
    case RoomProtocol::Frame::Kind::Leave:
        Fail("the room closed");
        break;
    case RoomProtocol::Frame::Kind::Ignored:
        break;
    }
}

} // namespace Engine::Net
