/*
 * Calls ReceiveDamage directly on parts of a loaded fighter, so no dealer or contact is involved,
 * and then follows health and colour over game time. The torso has both a sprite and a line, the
 * shin only a line, which separates the flash from the fade that depends on the sprite.
 */
#include "game/combat/DamageReceiver.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/combat/CombatScene.h"

#include <gtest/gtest.h>

namespace {

using CombatTests::CombatFixture;
using Engine::Color;
using Game::DamageReceiver;

constexpr Color Tint{0.2f, 0.4f, 0.6f, 1.0f};
// Compared exactly while the flash holds, so the red channel has to be the very 255 the receiver
// sets; 1 would not match.
constexpr Color Red{255.0f, 0.0f, 0.0f, 1.0f};

class DamageReceiverTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        const nlohmann::json tint = {Tint.r, Tint.g, Tint.b, Tint.a};
        LoadObjects(
            {Fighter("Victim", "Enemy",
                     {Body("Torso", "Enemy", {0.0f, 0.0f},
                           {Receiver("torso"),
                            {{"type", "SpriteRenderer"}, {"color", tint}},
                            {{"type", "LineRenderer"}, {"startColor", tint}, {"endColor", tint}}}),
                      Body("Shin", "Enemy", {0.0f, 2.0f}, {Receiver("leg"), {{"type", "LineRenderer"}}})})});
        RunFrames(1);
    }
    Color SpriteColor(const std::string& part) { return Get<Engine::SpriteRenderer>(part).color; }
    // Reads the end colour only; the start colour is loaded with the same tint but not checked.
    Color LineColor(const std::string& part) { return Get<Engine::LineRenderer>(part).endColor; }
};

// Allows 0.01 per channel, since a fade need not land on the exact tint.
void ExpectNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.01f);
    EXPECT_NEAR(actual.g, expected.g, 0.01f);
    EXPECT_NEAR(actual.b, expected.b, 0.01f);
    EXPECT_NEAR(actual.a, expected.a, 0.01f);
}

TEST_F(DamageReceiverTest, DamageHurtsTheFighterAndFlashesThePartUntilItFadesBackToItsTint) {
    Get<DamageReceiver>("Torso").ReceiveDamage(10.0f);
    EXPECT_FLOAT_EQ(Get<Game::StickMan>("Victim").curhp(), 90.0f);
    EXPECT_EQ(SpriteColor("Torso"), Red);
    EXPECT_EQ(LineColor("Torso"), Red);

    const double hit = GameTime();
    RunUntil(hit + 0.45);
    EXPECT_EQ(SpriteColor("Torso"), Red) << "the flash holds before it fades";
    // Both times count from the hit, so this runs about 3.55 s more, not another 4.
    RunUntil(hit + 4.0);
    ExpectNear(SpriteColor("Torso"), Tint);
    ExpectNear(LineColor("Torso"), Tint);
}

// The fade follows the sprite; a limb drawn only as a line stays red.
TEST_F(DamageReceiverTest, APartWithoutSpriteKeepsItsRedLine) {
    Get<DamageReceiver>("Shin").ReceiveDamage(10.0f);
    // The same 4 s in which the torso regains its tint, so a line that was going to fade would
    // have done so by now.
    RunUntil(GameTime() + 4.0);
    EXPECT_EQ(LineColor("Shin"), Red);
}

} // namespace
