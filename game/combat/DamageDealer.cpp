#include "game/combat/DamageDealer.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Haptics.h"
#include "engine/maths/PortableMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "game/combat/Armament.h"
#include "game/combat/CombatReport.h"
#include "game/combat/Combatant.h"
#include "game/combat/FightState.h"
#include "game/combat/HitFeedback.h"
#include "game/combat/Tags.h"
#include "game/progress/GameData.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Game {

namespace {

using Engine::RigidBody;
using Engine::SceneObject;
using Engine::Vector2;

constexpr const char* PlayerTag = Tags::Player;
constexpr const char* WallTag = Tags::Wall;
constexpr const char* FreeWeaponTag = Tags::Weapon;
constexpr const char* HeadBounce = "Head Bounce";
// A blow from this much damage on (a fist to the head, a steel arm to a limb) shakes the screen and flashes;
// the shake and the flash reach full strength at FullImpactDamage or on a knock-out.
constexpr float HeavyHitDamage = 30.0f;
constexpr float FullImpactDamage = 60.0f;

void Impact(float damage, bool knockout) {
    if (damage < HeavyHitDamage && !knockout) {
        return;
    }
    const float amount = knockout ? 1.0f : std::clamp(damage / FullImpactDamage, 0.0f, 1.0f);
    if (HitFeedback::impact) {
        HitFeedback::impact(amount);
    }
    if (GameData::Instance()->haptics) {
        Engine::Haptics::Pulse(amount);
    }
}

template <class E> size_t IndexOf(E element) {
    return static_cast<size_t>(element);
}

Combatant* FighterOf(SceneObject& object) {
    return object.Root()->GetComponent<Combatant>();
}

bool IsLivingFighter(SceneObject& object) {
    const Combatant* fighter = FighterOf(object);
    return fighter && !fighter->dead();
}

// The component on the other shape's own object, or else on the object of the body it belongs to.
template <class T> T* OnShapeOrBody(const Engine::Contact& contact) {
    if (T* onShape = contact.otherObject->GetComponent<T>()) {
        return onShape;
    }
    return contact.otherBody ? contact.otherBody->Object().GetComponent<T>() : nullptr;
}

// The turn that points an object's up direction along `direction`.
float UpAlong(Vector2 direction) {
    return direction.SquaredLength() > 0.0f ? Engine::Atan2(-direction.x, direction.y) * Engine::RadToDeg
                                            : 0.0f;
}

// An impulse of `size` at `point`, away from the point towards the body's position, never changing the body's
// speed by more than `maxSpeedChange`: a light hand is nudged as far as a heavy chest, not flung.
void PushAway(RigidBody& body, Vector2 point, float size, float maxSpeedChange) {
    const Vector2 direction = (body.Position() - point).Normalized();
    if (maxSpeedChange > 0.0f && body.Mass() > 0.0f) {
        size = std::min(size, maxSpeedChange * body.Mass());
    }
    if (direction.SquaredLength() > 0.0f) {
        body.AddForceAtPosition(direction * size, point, Engine::ForceMode::Impulse);
    }
}

template <class T>
void RestoreIfMisshapen(std::vector<T>& table, const std::vector<T>& defaults, const char* name,
                        const SceneObject& object) {
    if (table.size() == defaults.size()) {
        return;
    }
    Engine::Log::Error("DamageDealer on \"" + object.Name() + "\": " + name + " has " +
                       std::to_string(table.size()) + " entries instead of " +
                       std::to_string(defaults.size()) + "; the defaults are used");
    table = defaults;
}

} // namespace

std::string DamageDealer::HitText(DamageReceiver::elements part) const {
    if (part == DamageReceiver::elements::head && damager_type == elements::head) {
        return HeadBounce;
    }
    // OnCreate gave both tables their full shape, and the element codec refuses a kind outside the enum.
    RB_ASSERT(IndexOf(part) < parts_names.size(), "a body part inside the part-name table");
    RB_ASSERT(IndexOf(damager_type) < parts_hits.size(), "a dealer kind inside the hit-text table");
    return parts_names[IndexOf(part)] + " " + parts_hits[IndexOf(damager_type)];
}

void DamageDealer::OnCreate() {
    RestoreIfMisshapen(damage_koefs, defaultDamageKoefs, "damage_koefs", Object());
    RestoreIfMisshapen(parts_hits, defaultPartsHits, "parts_hits", Object());
    RestoreIfMisshapen(parts_names, defaultPartsNames, "parts_names", Object());
    CombatReport::Open();
}

void DamageDealer::OnFirstFrame() {
    tform = &Object();
    rbody = Object().GetComponent<RigidBody>();
    cam_script = HitCamera::Find();
    StockCopies(bloodParticlesTemplate);
    StockCopies(hitParticlesTemplate);
    MakeRoomForHitTexts(StockCopies(hitTextTemplate));
}

// The dealers of a fight share their templates: the first one makes the copies for all. Returns how many
// this call made.
size_t DamageDealer::StockCopies(const Engine::Handle<SceneObject>& effect) {
    if (!effect) {
        return 0;
    }
    const size_t before = GetScene().CopiesOf(*effect);
    for (size_t made = before; made < EffectCopies; ++made) {
        GetScene().Stock(Engine::Runtime::Current().Instantiate(*effect), *effect);
    }
    return EffectCopies > before ? EffectCopies - before : 0;
}

// Once, by the dealer that made the copies.
void DamageDealer::MakeRoomForHitTexts(size_t copies) {
    const FloatingText* text = copies > 0 ? hitTextTemplate->GetComponent<FloatingText>() : nullptr;
    if (text) {
        text->MakeRoomFor(GetScene(), copies);
    }
}

void DamageDealer::OnFrame(float /*deltaTime*/) {
    if (!active) {
        return;
    }
    const FightState* fight = FightState::Current();
    if (fight && fight->Completed) {
        active = false;
    }
}

void DamageDealer::OnContactBegin(const Engine::Contact& contact) {
    // A sensor only reports an overlap; a hit needs two bodies that touch.
    if (contact.isTrigger || !contact.otherObject || !IsNearestDealer(contact)) {
        return;
    }
    LookUp(contact);
    SceneObject& other = *contact.otherObject;
    // Both fighters, looked up once for the whole touch.
    const Combatant* otherFighter = FighterOf(other);
    const Combatant* ownFighter = FighterOf(Object());
    // Each side's dealer hears the touch; the one on the lower address counts it once.
    if (otherFighter && ownFighter && other.Tag() != Object().Tag() &&
        (!coll_dmgd || std::less<const DamageDealer*>()(this, coll_dmgd.Get()))) {
        CombatReport::CountOpponentContact();
    }
    if (IsExempt(other, otherFighter, ownFighter)) {
        return;
    }
    const Vector2 point = contact.points.empty() ? Object().Position() : contact.points.front();
    if (damager_type == elements::lightsaber && coll_dmgd &&
        coll_dmgd->damager_type == elements::lightsaber) {
        Spark(point, contact.normal);
    }
    bool damaged = false;
    if (DamageReceiver* receiver = coll_dmgr.Get(); receiver && receiver->active) {
        if (IsSoft() && receiver->onlyForSteelArms) {
            Spark(point, contact.normal);
        } else {
            Strike(*receiver, point);
            damaged = true;
        }
    }
    if (coll_dmgd && coll_dmgd->active && coll_dmgd->damager_type == elements::stick) {
        Spark(point, contact.normal);
    }
    Push(point);
    if (Object().CompareTag(PlayerTag) || other.CompareTag(PlayerTag)) {
        if (HitCamera* camera = cam_script.Get()) {
            camera->hitPosition = point;
        }
        // The player's comfort choice: every contact slows the game (the default), only a damaging hit does,
        // or none does; unless every contact does, the player keeps steering through it.
        const int choice = GameData::Instance()->slowMotion;
        if (choice == GameData::slowMotionEvery || (choice == GameData::slowMotionHits && damaged)) {
            SlowMo(SlowMoLength, SlowMoScale);
        }
    }
}

// A body hears the contacts of the shapes on its child objects too: a child shape with a dealer of its own (a
// nunchaku's handle) strikes with that one alone, so one touch is never two hits.
// Looked up once per shape: a part touches with the same shape over and over.
bool DamageDealer::IsNearestDealer(const Engine::Contact& contact) {
    const Engine::Collider* shape = contact.collider.Get();
    if (!shape) {
        return true;
    }
    if (shape != shapeLookedAt_.Get()) {
        shapeLookedAt_ = contact.collider;
        const DamageDealer* nearest = shape->Object().GetComponent<DamageDealer>();
        nearestForShape_ = !nearest || nearest == this;
    }
    return nearestForShape_;
}

void DamageDealer::LookUp(const Engine::Contact& contact) {
    coll_tform = contact.otherObject;
    coll_rbody = contact.otherBody;
    coll_dmgr = OnShapeOrBody<DamageReceiver>(contact);
    coll_dmgd = OnShapeOrBody<DamageDealer>(contact);
}

// Same side, walls, free weapons, a dealer at rest, and dead fighters take no part in a fight.
bool DamageDealer::IsExempt(const SceneObject& other, const Combatant* otherFighter,
                            const Combatant* ownFighter) const {
    if (!active || other.Tag() == Object().Tag() || other.CompareTag(WallTag) ||
        other.CompareTag(FreeWeaponTag)) {
        return true;
    }
    // Spikes and saws hurt only once the fight is on: nobody can steer during the countdown, so a fighter
    // drifting onto them then could do nothing about it.
    if (damager_type == elements::spikes || damager_type == elements::saw) {
        const FightState* fight = FightState::Current();
        if (fight && !fight->Active && !fight->Completed) {
            return true;
        }
    }
    return otherFighter && (otherFighter->dead() || (ownFighter && ownFighter->dead()));
}

void DamageDealer::Strike(DamageReceiver& receiver, Vector2 point) {
    RB_ASSERT(IndexOf(receiver.body_part) < damage_koefs.size(), "a body part inside the damage table");
    const float damage = hitPower * damage_koefs[IndexOf(receiver.body_part)];
    const std::string text = HitText(receiver.body_part);
    CombatReport::RecordHit({NameOf(damager_type), DamageReceiver::NameOf(receiver.body_part), damage, text,
                             Object().Root()->Name(), IsWeapon()});
    receiver.ReceiveDamage(damage, text);
    Impact(damage, receiver.stickMan && receiver.stickMan->Dead);
    SpawnEffect(bloodParticlesTemplate, point, 0.0f);
    if (!silent && HitFeedback::hitSound) {
        HitFeedback::hitSound();
    }
    if (hitTextTemplate) {
        hitString = text;
        ShowHitText(point, text);
    }
    IgnoreCollision(&receiver, HitWindowLength);
}

// A held weapon's dealer sits on the weapon's object or, for a composite one, on a part of its tree.
bool DamageDealer::IsWeapon() const {
    return Object().GetComponentInParent<Armament>() != nullptr;
}

void DamageDealer::Spark(Vector2 point, Vector2 normal) {
    // The contact normal points from this dealer into what it struck: the sparks fly back out of that
    // surface.
    SpawnEffect(hitParticlesTemplate, point, UpAlong(-normal));
    if (!silent && HitFeedback::blockSound) {
        HitFeedback::blockSound();
    }
    CombatReport::CountBlocked();
}

// Knock-back of the struck body and recoil of the striker; a weapon takes no recoil, its holder's arm does.
void DamageDealer::Push(Vector2 point) {
    if (RigidBody* other = coll_rbody.Get()) {
        PushAway(*other, point, force, maxKnockSpeed);
    }
    if (RigidBody* own = rbody.Get(); own && !Object().GetComponent<Armament>()) {
        PushAway(*own, point, force, maxKnockSpeed);
    }
}

void DamageDealer::SpawnEffect(const Engine::Handle<SceneObject>& effect, Vector2 point, float rotation) {
    if (!effect) {
        return;
    }
    // A splash of an earlier hit that has run its course is used again: a fight makes one every few frames.
    SceneObject* copy = GetScene().Reuse(*effect, EffectCopies);
    if (!copy) {
        copy = Engine::Runtime::Current().Instantiate(*effect);
    }
    copy->SetPosition(point);
    copy->SetRotation(rotation);
    GetScene().Retire(copy, *effect, EffectLifetime);
}

void DamageDealer::ShowHitText(Vector2 Pos, const std::string& Text) {
    if (!hitTextTemplate) {
        return;
    }
    // Like a splash, a text of an earlier hit that has faded is shown again: a fight makes one every few
    // frames.
    SceneObject* copy = GetScene().Reuse(*hitTextTemplate, EffectCopies);
    if (!copy) {
        copy = Engine::Runtime::Current().Instantiate(*hitTextTemplate);
    }
    copy->SetPosition(Pos);
    FloatingText* popup = copy->GetComponent<FloatingText>();
    if (!popup) {
        // Nothing would ever remove it.
        Engine::Log::Warning("The hit text \"" + copy->Name() + "\" has no Popup; it was removed");
        GetScene().Remove(copy);
        return;
    }
    popup->Show(Pos, Text, hitTextTemplate.Get());
}

void DamageDealer::IgnoreCollision(DamageReceiver* DmgRec, float Length) {
    StartSequence(HitWindow(DmgRec, Length), "IgnoreCollision");
}

Engine::Sequence DamageDealer::HitWindow(Engine::Handle<DamageReceiver> receiver, float length) {
    if (receiver) {
        receiver->active = false;
    }
    // Hazards keep hurting other parts at once.
    if (damager_type != elements::spikes && damager_type != elements::saw) {
        active = false;
    }
    co_await Engine::WaitSeconds(length);
    if (IsLivingFighter(Object())) {
        active = true;
    }
    if (receiver && IsLivingFighter(receiver->Object())) {
        receiver->active = true;
    }
}

// The level runs the slow motion when there is one: a dealer removed in the middle (a weapon lost with its
// fighter) must not leave the game slowed with the steering off.
void DamageDealer::SlowMo(float Length, float Scale) {
    CombatReport::CountSlowMo();
    Engine::Component* owner = FightState::Current();
    (owner ? *owner : static_cast<Engine::Component&>(*this))
        .StartSequence(SlowMotion(cam_script, Length, Scale), "SlowMo");
}

// Overlapping slow motions do not add up: the first to end restores full speed and the steering.
Engine::Sequence DamageDealer::SlowMotion(Engine::Handle<HitCamera> cam_script, float length, float scale) {
    // Read when it starts: a slow motion under way ends as it began, whatever the settings say meanwhile.
    const bool steeringOff = GameData::Instance()->slowMotion == GameData::slowMotionEvery;
    if (FightState* fight = FightState::Current(); fight && steeringOff) {
        fight->SetSlowMoOn(true);
    }
    if (HitCamera* camera = cam_script.Get(); camera && !GameData::Instance()->TwoPeoplePlay()) {
        camera->ZoomIn = true;
    }
    Engine::Runtime::Current().SetTimeScale(scale);
    co_await Engine::WaitSeconds(length);
    Engine::Runtime::Current().SetTimeScale(1.0f);
    if (HitCamera* camera = cam_script.Get()) {
        camera->ZoomIn = false;
    }
    if (FightState* fight = FightState::Current(); fight && steeringOff) {
        fight->SetSlowMoOn(false);
    }
}

} // namespace Game
