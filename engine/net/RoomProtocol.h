#pragma once

#include "engine/net/Msgpack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Net {

// The room protocol of the match server's framework, as its documentation gives it: the first byte of every
// WebSocket message names what it is; room data carries a message type (a msgpack string) and a msgpack body.
namespace RoomProtocol {

constexpr uint8_t JoinRoomCode = 10;
constexpr uint8_t ErrorCode = 11;
constexpr uint8_t LeaveRoomCode = 12;
constexpr uint8_t RoomDataCode = 13;
constexpr uint8_t RoomStateCode = 14;
constexpr uint8_t RoomStatePatchCode = 15;
constexpr uint8_t RoomDataBytesCode = 17;

// Larger frames from the server are dropped unread: the game's messages are tens of bytes.
constexpr size_t MaxFrameBytes = 16 * 1024;

struct Frame {
    enum class Kind { Joined, Data, Error, Leave, Ignored };
    Kind kind = Kind::Ignored;
    // Joined: the token that takes the seat back after a lost connection.
    std::string reconnectionToken;
    // Data: the message type and body. Error: the code and text.
    std::string type;
    MsgValue body;
    int64_t code = 0;
};

// Empty, with the reason in why, for a frame that cannot be read.
std::optional<Frame> Parse(const std::vector<uint8_t>& bytes, std::string* why);
std::vector<uint8_t> Data(const std::string& type, const MsgValue& body);
std::vector<uint8_t> JoinAcknowledgement();
std::vector<uint8_t> Leave();

} // namespace RoomProtocol

} // namespace Engine::Net
