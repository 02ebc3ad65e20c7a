#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/combat/Catalogue.h"
#include "game/combat/DamageReceiver.h"
#include "game/combat/ElementCodec.h"
#include "game/combat/FightScale.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Collider;
class RigidBody;
class SceneObject;
} // namespace Engine

namespace Game {

class HitCamera;
class Combatant;

// Something that hurts what its body strikes: a fighter's head, torso, hands and legs, a weapon, a hazard.
// When its body begins to touch another, this dealer alone decides what happens: nothing, a blocked hit
// (a spark), or a damaging hit (damage by body part, blood, a hit text and a short window in which neither
// side repeats the hit); then both bodies are pushed apart, and a hit involving a human player slows the
// game down for a moment with the camera on the hit.
class DamageDealer : public Engine::Component {
public:
    // The kinds of dealer and their names come from the catalogue (tools/catalogue), like the hit texts.
    using elements = Catalogue::DamageElement;
    static constexpr auto elementNames = Catalogue::DamageElementNames;
    static const char* NameOf(elements type) {
        RB_ASSERT(static_cast<size_t>(type) < elementNames.size(), "a dealer kind inside the enum");
        return elementNames[static_cast<size_t>(type)];
    }

    // Length and slowed time scale of the pause that follows a contact involving a human player.
    static constexpr float SlowMoLength = 0.3f;
    static constexpr float SlowMoScale = 0.35f;
    // Neither side of a damaging hit can repeat it for this long.
    static constexpr float HitWindowLength = 0.2f;
    // How long a spark or a splash of blood stays in the scene.
    static constexpr float EffectLifetime = 1.0f;
    // Copies of each splash and hit text a fight keeps: made before it starts and reused, never more, so a
    // fight makes none of its own; the busiest fights have about a hundred sparks out at once and then
    // restart the oldest.
    static constexpr size_t EffectCopies = 32;

    inline static const std::vector<float> defaultDamageKoefs{1.0f, 0.5f, 0.5f, 0.5f};
    static_assert(Catalogue::BodyPartNames.size() == 4,
                  "defaultDamageKoefs holds a factor for each body part");
    static_assert(Catalogue::HitTexts.size() == elementNames.size(), "a hit text for every dealer kind");
    inline static const std::vector<std::string> defaultPartsHits{Catalogue::HitTexts.begin(),
                                                                  Catalogue::HitTexts.end()};
    inline static const std::vector<std::string> defaultPartsNames{Catalogue::BodyPartNames.begin(),
                                                                   Catalogue::BodyPartNames.end()};

    elements damager_type = elements::head;
    float hitPower = 30.0f;
    Engine::Handle<Engine::SceneObject> hitParticlesTemplate;
    Engine::Handle<Engine::SceneObject> bloodParticlesTemplate;
    // Without it no hit text is shown.
    Engine::Handle<Engine::SceneObject> hitTextTemplate;
    // Off during its own hit window, after its fighter's death, after the level has ended and on a free
    // weapon.
    bool active = true;
    // Strikes without the hit and block sounds: a fight shown behind the menu is not heard over it.
    bool silent = false;
    // Size of the knock-back impulse, in the fighters' physical scale.
    float force = FightScale::KnockBack;
    // The most one knock-back or recoil changes a body's speed by (units per second); 0 leaves it unbounded.
    float maxKnockSpeed = FightScale::KnockBackSpeed;
    Engine::Handle<HitCamera> cam_script;
    // Indexed by DamageReceiver::elements.
    std::vector<float> damage_koefs = defaultDamageKoefs;
    // Indexed by DamageDealer::elements.
    std::vector<std::string> parts_hits = defaultPartsHits;
    // Indexed by DamageReceiver::elements.
    std::vector<std::string> parts_names = defaultPartsNames;
    std::string hitString;
    Engine::Handle<Engine::SceneObject> tform;
    Engine::Handle<Engine::SceneObject> coll_tform;
    Engine::Handle<Engine::RigidBody> rbody;
    Engine::Handle<Engine::RigidBody> coll_rbody;
    Engine::Handle<DamageReceiver> coll_dmgr;
    Engine::Handle<DamageDealer> coll_dmgd;

    // Makes one floating hit text at the world point.
    void ShowHitText(Engine::Vector2 Pos, const std::string& Text);
    // The hit window: the receiver, and this dealer unless it is a hazard, stay off for Length seconds.
    void IgnoreCollision(DamageReceiver* DmgRec, float Length);
    // Slows the game to Scale for Length seconds of game time, with the steering off and the camera on the
    // hit.
    void SlowMo(float Length, float Scale);

    // Steel arms get through a part that only they can hurt.
    bool IsSoft() const { return damager_type <= elements::nunchaku; }
    // The dealer belongs to a weapon (its own object or a part of a composite one), not to a body or a
    // hazard.
    bool IsWeapon() const;
    // What a hit of this dealer on that kind of part is called: "Head Punch", "Leg Kick", "Head Bounce".
    std::string HitText(DamageReceiver::elements part) const;

    // A table that scene data gave the wrong length would be read past its end: it falls back to the default.
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame(float deltaTime) override;
    void OnContactBegin(const Engine::Contact& contact) override;

private:
    bool IsNearestDealer(const Engine::Contact& contact);
    void LookUp(const Engine::Contact& contact);
    bool IsExempt(const Engine::SceneObject& other, const Combatant* otherFighter,
                  const Combatant* ownFighter) const;
    void Strike(DamageReceiver& receiver, Engine::Vector2 point);
    void Spark(Engine::Vector2 point, Engine::Vector2 normal);
    void Push(Engine::Vector2 point);
    size_t StockCopies(const Engine::Handle<Engine::SceneObject>& effect);
    void MakeRoomForHitTexts(size_t copies);
    void SpawnEffect(const Engine::Handle<Engine::SceneObject>& effect, Engine::Vector2 point,
                     float rotation);
    Engine::Sequence HitWindow(Engine::Handle<DamageReceiver> receiver, float length);
    static Engine::Sequence SlowMotion(Engine::Handle<HitCamera> cam_script, float length, float scale);

    // The shape IsNearestDealer last looked at, and whether this dealer is the nearest for it.
    Engine::Handle<Engine::Collider> shapeLookedAt_;
    bool nearestForShape_ = true;
};

} // namespace Game

namespace Engine {
template <>
struct FieldCodec<Game::DamageDealer::elements>
    : Game::ElementCodec<Game::DamageDealer::elements, Game::DamageDealer::elementNames> {};
} // namespace Engine
