/*
 * Checks the layers a match connection rests on: msgpack values, the room frames that carry them,
 * and the addresses a client may reach. Well-formed bytes are written by hand or built by the
 * encoder and then read back. Damaged bytes must give an empty result and a reason, while a
 * refused socket address shows as an empty host.
 */
#include "engine/net/RoomProtocol.h"
#include "engine/net/Msgpack.h"
#include "engine/net/WebSocket.h"
#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Net::MsgValue;
namespace RoomProtocol = Engine::Net::RoomProtocol;

TEST(Msgpack, TheGameShapesRoundTripAndMatchTheFormatsBytes) {
    // The numbers sit around format limits: 70000 needs more than 16 bits, 127 is the last
    // positive fixint, and -33 is one below the last negative fixint, so it takes a prefix byte as
    // -100 does.
    const MsgValue input = MsgValue::Integers({70000, -100, 127, -33});
    // fixarray of 4: uint32, int8, positive fixint, int8.
    EXPECT_EQ(input.Encode(),
              (std::vector<uint8_t>{0x94, 0xce, 0x00, 0x01, 0x11, 0x70, 0xd0, 0x9c, 0x7f, 0xd0, 0xdf}));
    const std::vector<uint8_t> bytes =
        MsgValue::Object({{"seat", MsgValue::Integer(1)}, {"nick", MsgValue::Text("Ann")}}).Encode();
    const std::optional<MsgValue> back = MsgValue::Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["seat"].AsInt(), 1);
    EXPECT_EQ((*back)["nick"].AsString(), "Ann");
    // Asking for an absent key yields a Nil value, so callers can look up first and check the kind
    // afterwards.
    EXPECT_EQ((*back)["missing"].kind(), MsgValue::Kind::Nil);
}

struct HostileCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

class MsgpackHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(MsgpackHostile, IsRefusedWithAReason) {
    std::string why;
    EXPECT_FALSE(MsgValue::Decode(GetParam().bytes.data(), GetParam().bytes.size(), &why));
    EXPECT_FALSE(why.empty());
}

// Each input breaks one rule: 0xdd announces 0x7fffffff elements with none following, 0xd9 0x40
// announces 64 characters but has one, 0xce needs four bytes and gets two, 0x01 is already a whole
// value before 0x02, 0xd4 is an extension, 0x81 opens a map whose key is the number 1, and 0x91
// repeated opens 40 arrays inside one another.
INSTANTIATE_TEST_SUITE_P(
    Bytes, MsgpackHostile,
    ::testing::Values(
        HostileCase{"Empty", {}}, HostileCase{"ArrayLongerThanTheBytes", {0xdd, 0x7f, 0xff, 0xff, 0xff}},
        HostileCase{"StringPastTheEnd", {0xd9, 0x40, 'a'}},
        HostileCase{"CutInsideAnInteger", {0xce, 0x00, 0x01}}, HostileCase{"TrailingBytes", {0x01, 0x02}},
        HostileCase{"ExtensionType", {0xd4, 0x01, 0x00}}, HostileCase{"NumberAsMapKey", {0x81, 0x01, 0x02}},
        HostileCase{"NestedTooDeep", std::vector<uint8_t>(40, 0x91)}),
    [](const ::testing::TestParamInfo<HostileCase>& item) { return std::string(item.param.name); });

TEST(RoomProtocol, JoinDataAndErrorFramesAreRead) {
    std::string why;
    // The first byte is the frame kind; then come strings led by a plain length byte, 3 for the
    // token and 4 for the next.
    const std::vector<uint8_t> join = {10, 3, 't', 'o', 'k', 4, 'n', 'o', 'n', 'e'};
    const auto joined = RoomProtocol::Parse(join, &why);
    ASSERT_TRUE(joined) << why;
    EXPECT_EQ(joined->kind, RoomProtocol::Frame::Kind::Joined);
    EXPECT_EQ(joined->reconnectionToken, "tok");

    // Built by Data and read by Parse, so the two must agree on the layout.
    const auto data = RoomProtocol::Parse(RoomProtocol::Data("in", MsgValue::Integers({1, 5, 0, -3})), &why);
    ASSERT_TRUE(data) << why;
    EXPECT_EQ(data->type, "in");
    EXPECT_TRUE(data->body.IsIntArray(4, -100, 100));

    // The code and text are msgpack here: 0xcd leads a 16-bit number, 0x1074 = 4212, and 0xa4 a
    // string of four.
    const std::vector<uint8_t> error = {11, 0xcd, 0x10, 0x74, 0xa4, 'f', 'u', 'l', 'l'};
    const auto refused = RoomProtocol::Parse(error, &why);
    ASSERT_TRUE(refused) << why;
    EXPECT_EQ(refused->code, 4212);
    EXPECT_EQ(refused->type, "full");
}

TEST(RoomProtocol, DamagedOrOversizedFramesAreDroppedWithAReason) {
    // In order: no kind byte, an unknown kind, a 9-byte string with one byte present, a bare 13, a
    // type cut short, a body of 0xc1, which msgpack never uses, and a frame one byte over the
    // limit.
    const std::vector<std::vector<uint8_t>> damaged = {
        {},
        {99},
        {10, 9, 'x'},
        {13},
        {13, 0xa5, 'i', 'n'},
        {13, 0xa2, 'i', 'n', 0xc1},
        std::vector<uint8_t>(RoomProtocol::MaxFrameBytes + 1, 13),
    };
    for (const std::vector<uint8_t>& bytes : damaged) {
        std::string why;
        EXPECT_FALSE(RoomProtocol::Parse(bytes, &why)) << bytes.size() << " bytes";
        EXPECT_FALSE(why.empty());
    }
}

TEST(MatchServerAddress, PlainHttpReachesOnlyThisMachineOrAPrivateNetwork) {
    EXPECT_TRUE(Engine::WebAddress::Parse("http://192.168.1.20:2567/matchmake/create/match", nullptr, true));
    EXPECT_TRUE(Engine::WebAddress::Parse("http://10.0.0.5:2567/", nullptr, true));
    EXPECT_TRUE(Engine::WebAddress::Parse("http://172.20.1.1:2567/", nullptr, true));
    // The private block under 172 runs from 16 to 31, so 20 passes above and 32 does not.
    EXPECT_FALSE(Engine::WebAddress::Parse("http://172.32.1.1:2567/", nullptr, true));
    EXPECT_FALSE(Engine::WebAddress::Parse("http://8.8.8.8:2567/", nullptr, true));
    // The same host passes above with the last argument true, so that flag is what admits plain
    // http to a private network.
    EXPECT_FALSE(Engine::WebAddress::Parse("http://192.168.1.20:2567/", nullptr, false));
    // A host name that merely starts like a private address must not match it.
    EXPECT_FALSE(Engine::WebAddress::Parse("http://192.168.1.20.example.com/", nullptr, true));

    const Engine::Net::SocketAddress room =
        Engine::Net::ParseSocketAddress("ws://127.0.0.1:2567/p1/ROOM?sessionId=s");
    EXPECT_EQ(room.host, "127.0.0.1");
    EXPECT_EQ(room.port, 2567);
    EXPECT_EQ(room.path, "/p1/ROOM?sessionId=s");
    // Refused for a scheme other than ws, for a user name before the host, and for a port above
    // 65535.
    EXPECT_TRUE(Engine::Net::ParseSocketAddress("http://127.0.0.1/").host.empty());
    EXPECT_TRUE(Engine::Net::ParseSocketAddress("ws://user@host:80/").host.empty());
    EXPECT_TRUE(Engine::Net::ParseSocketAddress("ws://host:99999/").host.empty());
}

} // namespace
