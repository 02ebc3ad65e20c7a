/*
 * Turns the bytes of one room message into a Frame, and builds the messages sent back. Parse
 * checks the size, then lets the first byte choose the reading; the helpers start at index 1, past
 * that byte, which Parse has made sure exists. Any failure returns nullopt after writing the
 * reason through why, so why must point to a string. The builders at the end put the same code
 * bytes in front of what they send.
 */
#include "engine/net/RoomProtocol.h"

namespace Engine::Net::RoomProtocol {

namespace {

// A length-prefixed UTF-8 field of the join message.
bool ShortString(const std::vector<uint8_t>& bytes, size_t& at, std::string& out) {
    if (at >= bytes.size()) {
        return false;
    }
    const size_t length = bytes[at++];
    // at is no larger than the size here, so the subtraction cannot wrap. A length of 0 passes and
    // gives an empty string.
    if (bytes.size() - at < length) {
        return false;
    }
    out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
               bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    return true;
}

// The message type and what follows it, both msgpack values laid end to end.
std::optional<Frame> ParseData(const std::vector<uint8_t>& bytes, std::string* why) {
    size_t at = 1;
    if (at >= bytes.size()) {
        *why = "room data without a type";
        return std::nullopt;
    }
    const uint8_t tag = bytes[at];
    size_t typeLength = 0;
    // The short form keeps the length in the tag's low five bits: 0xa5 means five bytes follow.
    // The 0xd9 form below spends a second byte on the length, so at moves by two.
    if ((tag & 0xe0) == 0xa0) {
        typeLength = tag & 0x1f;
        ++at;
    } else if (tag == 0xd9 && at + 1 < bytes.size()) {
        typeLength = bytes[at + 1];
        at += 2;
    } else {
        *why = "room data whose type is not a short string";
        return std::nullopt;
    }
    if (bytes.size() - at < typeLength) {
        *why = "room data cut short in its type";
        return std::nullopt;
    }
    Frame frame;
    frame.kind = Frame::Kind::Data;
    frame.type.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + typeLength));
    at += typeLength;
    // A message may end after its type; the body then stays Nil. Otherwise the rest must be
    // exactly one value, since Decode refuses leftover bytes.
    if (at < bytes.size()) {
        std::string bad;
        std::optional<MsgValue> body = MsgValue::Decode(bytes.data() + at, bytes.size() - at, &bad);
        if (!body) {
            *why = "room data \"" + frame.type + "\" with a body that is not msgpack (" + bad + ")";
            return std::nullopt;
        }
        frame.body = std::move(*body);
    }
    return frame;
}

std::optional<Frame> ParseError(const std::vector<uint8_t>& bytes, std::string* why) {
    std::string bad;
    Frame frame;
    frame.kind = Frame::Kind::Error;
    // A code and a text, each a msgpack value; read as an array would be.
    std::vector<uint8_t> list = {0x92};
    // The 0x92 in front is msgpack's header for an array of two, so one Decode call reads both
    // values and fails when one is missing or a third follows.
    list.insert(list.end(), bytes.begin() + 1, bytes.end());
    std::optional<MsgValue> parts = MsgValue::Decode(list.data(), list.size(), &bad);
    if (parts && parts->Items().size() == 2) {
        // A part of the wrong kind does not fail the frame: the code falls back to 0 and the text
        // to empty.
        frame.code = parts->Items()[0].IsInt() ? parts->Items()[0].AsInt() : 0;
        frame.type = parts->Items()[1].IsString() ? parts->Items()[1].AsString() : "";
        return frame;
    }
    *why = "an error message that cannot be read";
    return std::nullopt;
}

} // namespace

std::optional<Frame> Parse(const std::vector<uint8_t>& bytes, std::string* why) {
    if (bytes.empty()) {
        *why = "an empty message";
        return std::nullopt;
    }
    if (bytes.size() > MaxFrameBytes) {
        *why = "a message of " + std::to_string(bytes.size()) + " bytes";
        return std::nullopt;
    }
    switch (bytes[0]) {
    case JoinRoomCode: {
        Frame frame;
        frame.kind = Frame::Kind::Joined;
        size_t at = 1;
        std::string serializer;
        // The serializer's name is read just to prove the message is whole; it is not kept.
        if (!ShortString(bytes, at, frame.reconnectionToken) || !ShortString(bytes, at, serializer)) {
            *why = "a join message cut short";
            return std::nullopt;
        }
        return frame;
    }
    case RoomDataCode:
        return ParseData(bytes, why);
    case ErrorCode:
        return ParseError(bytes, why);
    case LeaveRoomCode: {
        Frame frame;
        frame.kind = Frame::Kind::Leave;
        return frame;
    }
    // The match room keeps no shared state, so state and raw-byte messages mean nothing here.
    case RoomStateCode:
    // A default Frame has kind Ignored, so the caller gets a readable frame to skip and not an
    // error.
    case RoomStatePatchCode:
    case RoomDataBytesCode:
        return Frame{};
    default:
        *why = "a message of unknown kind " + std::to_string(bytes[0]);
        return std::nullopt;
    }
}

// Writes the layout ParseData reads: code byte, type, body, with nothing between them.
std::vector<uint8_t> Data(const std::string& type, const MsgValue& body) {
    std::vector<uint8_t> out = {RoomDataCode};
    MsgValue::Text(type).Encode(out);
    body.Encode(out);
    return out;
}

std::vector<uint8_t> JoinAcknowledgement() {
    return {JoinRoomCode};
}

std::vector<uint8_t> Leave() {
    return {LeaveRoomCode};
}

} // namespace Engine::Net::RoomProtocol
