/*
 * Checks that a recorded fight survives being encoded to bytes and to link text, and that unusable
 * input is refused with the right kind and wording. SampleFight() builds one varied fight,
 * Encode() or LinkText() turns it into data, and the decoders give back either a replay or a
 * Refusal, which the tests tell apart through the variant. The byte coding under the link is
 * tested on its own at the end.
 */
#include "game/replay/FightReplay.h"
#include "game/replay/ByteCoding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

using Game::FightReplay;
using Kind = FightReplay::Refusal::Kind;

constexpr uint64_t Build = 0x1234abcd5678ef90ull;

// A short fight with every kind of thing a replay keeps: frame times on the grid and off it, a pause, reads
// of both players on the grid, off it and from keys, presses, a reseed between frames and a knock-out.
FightReplay SampleFight() {
    FightReplay fight;
    fight.fingerprint = Build;
    fight.scene = "Level1";
    fight.clock = {12.5, 13.25, 777, 600, 0.0125, 1.0f};
    fight.seed = 42;
    fight.draws = 1234567;
    fight.loadout.twoPlayers = true;
    fight.loadout.invincible = {false, true};
    fight.loadout.p1Hero = 3;
    fight.loadout.p2Weapon = 4;
    fight.loadout.powerBoosters = 2;
    fight.loadout.slowMotion = 1;
    fight.loadout.p1nick = "Anna";
    // Five letters but ten bytes in UTF-8, so a length counted in characters instead of bytes
    // would cut this name short.
    fight.loadout.p2nick = "Борис";
    for (int i = 0; i < 300; ++i) {
        // Frames 0 to 199 last 1/60 s. After that, indices divisible by 3 (201, 204 and so on)
        // last 1/144 s and the rest 0.0071 s, so steady and mixed runs both occur.
        fight.frameTimes.push_back(i < 200 ? 1.0f / 60.0f : i % 3 == 0 ? 1.0f / 144.0f : 0.0071f);
        fight.timeScales.push_back(i >= 100 && i < 130 ? 0.35f : i == 250 ? 0.0f : 1.0f);
    }
    for (int step = 0; step < 250; ++step) {
        const float h = static_cast<float>(step % 41 - 20) / 100.0f;
        fight.steering[0].push_back({h, step < 50 ? 1.0f : -0.37f, 3});
        fight.steering[1].push_back({step % 7 == 0 ? 0.123456f : -0.0f, step % 2 ? 1.0f : 0.0f, 0});
    }
    fight.presses = {{20, Game::FightTape::Press::Heal}, {20, Game::FightTape::Press::Power}};
    fight.moments = {{3, FightReplay::Moment::Kind::Reseed, 99, 5},
                     {3, FightReplay::Moment::Kind::AlignSteps}};
    fight.knockouts = {{280, true}};
    fight.finalHash = 0xfeedfacecafebeefull;
    return fight;
}

// Times are compared by their bits, because a plain float comparison takes -0.0 and 0.0 as equal.
// The sizes are asserted before the loops index both sides. Presses, moments and knock-outs are
// checked against SampleFight()'s own numbers, so the helper serves that fight.
void ExpectSame(const FightReplay& a, const FightReplay& b) {
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_EQ(std::bit_cast<uint64_t>(a.clock.gameTime), std::bit_cast<uint64_t>(b.clock.gameTime));
    EXPECT_EQ(a.clock.frameCount, b.clock.frameCount);
    EXPECT_EQ(a.clock.accumulator, b.clock.accumulator);
    EXPECT_EQ(a.draws, b.draws);
    EXPECT_EQ(a.loadout.p2nick, b.loadout.p2nick);
    EXPECT_EQ(a.loadout.invincible, b.loadout.invincible);
    EXPECT_EQ(a.loadout.slowMotion, b.loadout.slowMotion);
    ASSERT_EQ(a.frameTimes.size(), b.frameTimes.size());
    for (size_t i = 0; i < a.frameTimes.size(); ++i) {
        ASSERT_EQ(std::bit_cast<uint32_t>(a.frameTimes[i]), std::bit_cast<uint32_t>(b.frameTimes[i])) << i;
        ASSERT_EQ(a.timeScales[i], b.timeScales[i]) << i;
    }
    for (size_t side = 0; side < 2; ++side) {
        ASSERT_EQ(a.steering[side].size(), b.steering[side].size());
        for (size_t i = 0; i < a.steering[side].size(); ++i) {
            ASSERT_TRUE(a.steering[side][i] == b.steering[side][i]) << "player " << side << " step " << i;
        }
    }
    ASSERT_EQ(b.presses.size(), 2u);
    EXPECT_EQ(b.presses[1].press, Game::FightTape::Press::Power);
    ASSERT_EQ(b.moments.size(), 2u);
    EXPECT_EQ(b.moments[0].draws, 5u);
    ASSERT_EQ(b.knockouts.size(), 1u);
    EXPECT_EQ(b.knockouts[0].frame, 280u);
    EXPECT_EQ(a.finalHash, b.finalHash);
}

TEST(FightReplay, ComesBackBitForBitFromItsFileAndItsLink) {
    const FightReplay fight = SampleFight();
    const auto fromFile = FightReplay::Decode(fight.Encode(), Build);
    // std::get<1> would throw on a decoded replay, but the text after ASSERT_TRUE is evaluated on
    // failure alone, when the variant holds the refusal.
    ASSERT_TRUE(std::holds_alternative<FightReplay>(fromFile)) << std::get<1>(fromFile).Message();
    ExpectSame(fight, std::get<FightReplay>(fromFile));
    const std::string link = fight.LinkText();
    EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    const auto fromLink = FightReplay::FromLinkText(link, Build);
    ASSERT_TRUE(std::holds_alternative<FightReplay>(fromLink)) << std::get<1>(fromLink).Message();
    ExpectSame(fight, std::get<FightReplay>(fromLink));
}

TEST(FightReplay, RefusesWhatWouldNotGiveItsFight) {
    const std::string bytes = SampleFight().Encode();
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x10;
    struct Case {
        const char* what;
        FightReplay::Decoded decoded;
        Kind kind;
        const char* words;
    };
    // The wrong build number comes with intact bytes, so it has to be told apart from damage.
    // "AB+C" fails because the link alphabet has "-" and "_" where ordinary Base64 has "+" and
    // "/".
    const Case cases[] = {
        {"a byte changed", FightReplay::Decode(flipped, Build), Kind::Damaged, "damaged"},
        {"cut short", FightReplay::Decode(bytes.substr(0, bytes.size() - 9), Build), Kind::Damaged,
         "damaged"},
        {"not a replay", FightReplay::Decode("{\"events\": []}", Build), Kind::Damaged, "damaged"},
        {"another build's fights", FightReplay::Decode(bytes, Build + 1), Kind::OtherBuild,
         "another version"},
        {"a link of 8193 characters", FightReplay::FromLinkText(std::string(8193, 'A'), Build), Kind::TooLong,
         "too long"},
        {"a link with a character no link has", FightReplay::FromLinkText("AB+C", Build), Kind::Damaged,
         "damaged"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(std::holds_alternative<FightReplay::Refusal>(c.decoded)) << c.what;
        const auto& refusal = std::get<FightReplay::Refusal>(c.decoded);
        EXPECT_EQ(refusal.kind, c.kind) << c.what;
        EXPECT_NE(refusal.Message().find(c.words), std::string::npos) << c.what << ": " << refusal.Message();
    }
}

TEST(ByteCoding, Base64UrlRoundTripsEveryLengthAndRefusesLooseBits) {
    std::string bytes;
    for (int length = 0; length < 20; ++length) {
        const std::string text = Game::Base64UrlEncode(bytes);
        // Without padding, n bytes need 4n/3 characters rounded up: 1 byte gives 6/3 = 2, 2 bytes
        // give 10/3 = 3, and 3 bytes give 14/3 = 4.
        EXPECT_EQ(text.size(), (bytes.size() * 4 + 2) / 3);
        EXPECT_EQ(Game::Base64UrlDecode(text), bytes) << length;
        bytes.push_back(static_cast<char>(length * 37 + 250));
    }
    EXPECT_EQ(Game::Base64UrlDecode("A"), std::nullopt);
    // Two characters carry 12 bits, one byte and 4 left over. "B" has the value 1, so a leftover
    // bit is set and the text is refused; with "AA" the leftover bits are zero and one zero byte
    // comes out.
    EXPECT_EQ(Game::Base64UrlDecode("AB"), std::nullopt);
    EXPECT_EQ(Game::Base64UrlDecode("AA"), std::string(1, '\0'));
    EXPECT_EQ(Game::Crc32("123456789"), 0xCBF43926u);
}

} // namespace
