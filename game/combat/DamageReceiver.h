#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/combat/Catalogue.h"
#include "game/combat/ElementCodec.h"

#include <array>
#include <cstdint>
#include <string>

namespace Engine {
class LineRenderer;
class SpriteRenderer;
} // namespace Engine

namespace Game {

class Combatant;

// A body part that can be hurt: passes the damage on to its fighter and flashes red, then fades back to
// the colour it had when the fight began.
class DamageReceiver : public Engine::Component {
public:
    // The body parts and their names come from the catalogue (tools/catalogue).
    using elements = Catalogue::BodyPart;
    static constexpr auto elementNames = Catalogue::BodyPartElementNames;
    static const char* NameOf(elements part) {
        RB_ASSERT(static_cast<size_t>(part) < elementNames.size(), "a body part inside the enum");
        return elementNames[static_cast<size_t>(part)];
    }

    // Off during a hit window and after the fighter's death.
    bool active = true;
    // Soft damagers (fists, feet, heads, sticks, nunchakus) are blocked here; only steel arms hurt.
    bool onlyForSteelArms = false;
    elements body_part = elements::head;
    Engine::Handle<Engine::SpriteRenderer> sprite;
    Engine::Handle<Engine::LineRenderer> line;
    Engine::Color partColor;
    Engine::Handle<Combatant> stickMan;

    // Lowers the fighter's health, makes it let go of its weapons, and flashes the part; the hit text names
    // the blow on the result screen when it knocks the fighter out.
    void ReceiveDamage(float damage, const std::string& hitText = {});
    // Fades the sprite (and the limb line with it) back to endColor after a short hold. The fade always
    // blends from the sprite's colour of the moment, so startColor only says where it stood at the call.
    void SmoothColor(Engine::Color startColor, Engine::Color endColor, float time);
    // The fighter has taken another tint, already on the sprite: a flash under way gives way to it, and later
    // flashes fade back to it.
    void TakeTint();

    void OnFirstFrame() override;

private:
    Engine::Sequence FadeBack(Engine::Color endColor, float time);
    void SetLineColor(const Engine::Color& color);
};

} // namespace Game

namespace Engine {
template <>
struct FieldCodec<Game::DamageReceiver::elements>
    : Game::ElementCodec<Game::DamageReceiver::elements, Game::DamageReceiver::elementNames> {};
} // namespace Engine
