#include "game/ai/EnemyAI.h"

#include "engine/Runtime.h"
#include "engine/core/ListLender.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "game/combat/DamageDealer.h"
#include "game/combat/FightState.h"
#include "game/combat/Tags.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/weapons/Weapon.h"

#include <algorithm>
#include <limits>

namespace Game {

using Engine::SceneObject;
using Engine::Vector2;

namespace {

constexpr const char* SpikesTag = Tags::Spikes;
// The AI aims for a point this far above the player, and holds back when the player is higher still.
constexpr float HeightAbovePlayer = 3.0f;
constexpr float ReachBelowPlayer = 1.5f;
constexpr float HoldBackLift = -0.05f;
constexpr float MinimumLift = 0.1f;
// A lying weapon nearer than this draws the AI off the chase.
constexpr float WeaponReach = 8.0f;
// Armed and within this distance of the player, the AI fights at its weapon's reach: rather than run into the
// player body first, it passes over it this high above the player's steered part, so the weapon swinging
// from its hand meets the player's head and chest, and turns back once it is this far beyond the player.
constexpr float SwingRange = 4.0f;
constexpr float SwingHeight = 3.0f;
constexpr float SwingReach = 1.5f;
// Empty-handed it fights with its feet and fists instead of its head: near the player it sweeps over the
// player's head, low enough that its legs strike it, and turns back beyond it, each pass a little different.
constexpr float BrawlRange = 4.0f;
constexpr float BrawlHeight = 1.8f;
constexpr float BrawlReach = 1.5f;
// Like a thumb, it eases off as it closes in instead of overshooting.
constexpr float BrawlDamping = 0.25f;
// With less than this room over the sweep (a player pressed against the ceiling), it goes at the body from
// the side instead.
constexpr float BrawlHeadRoom = 1.5f;
// Under a player hanging high it waits this long, then rises this far beside it rather than wait for good.
constexpr float OverheadPatience = 1.0f;
constexpr float OverheadAside = 2.5f;
// The share of full lift that about holds a fighter in the air, added to the height still to climb.
constexpr float SwingHover = 0.6f;
constexpr float ProbeInterval = 0.04f;
constexpr float ProbeLength = 12.0f;

// Rays for the look above the player, lent so that a fight allocates nothing once they have grown.
Engine::ListLender<Engine::RayCastHit> hitLists;
constexpr size_t LookAboveRays = 32;
constexpr float ArenaSpan = 40.0f;

float Clamp1(float value) {
    return std::clamp(value, -1.0f, 1.0f);
}

bool IsSpikes(const Engine::RayCastHit& hit) {
    const SceneObject* object = hit.object.Get();
    if (!object || !object->CompareTag(SpikesTag)) {
        return false;
    }
    const Engine::RigidBody* body = hit.collider ? hit.collider->AttachedBody() : nullptr;
    return object->GetComponent<DamageDealer>() || (body && body->Object().GetComponent<DamageDealer>());
}

} // namespace

void EnemyAI::OnFirstFrame() {
    body = Object().GetComponent<Engine::RigidBody>();
    stickMan = Object().Root()->GetComponent<StickMan>();
    SpikesOnLevel = GetScene().FindObjectWithTag(SpikesTag) != nullptr;
    // The look above the player is made ready now, so the fight itself allocates nothing for it: one ray
    // whose box spans the arena gives the physics' own list room for every shape there is.
    auto hits = hitLists.Borrow();
    hits->reserve(LookAboveRays);
    Engine::Runtime::Current().Physics().RayCastAll(Object().Position() - Vector2{ArenaSpan, ArenaSpan},
                                                    {1.0f, 1.0f}, ArenaSpan * 3.0f, *hits);
    if (SpikesOnLevel) {
        StartSequence(AvoidSpikes(), "AvoidSpikes");
    }
}

StickMan* EnemyAI::Fighter() {
    if (!stickMan) {
        stickMan = Object().Root()->GetComponent<StickMan>();
    }
    return stickMan.Get();
}

void EnemyAI::OnPhysicsStep(float stepTime) {
    const FightState* fight = FightState::Current();
    if (!fight || fight->Paused || fight->Completed) {
        return;
    }
    ChooseTarget(*fight);
    SceneObject* target = playerTarget.Get();
    if ((stickMan && stickMan->Dead) || !target) {
        return;
    }
    Chase(Object().Position(), target->Position(), stepTime);
    SwingWeapon(Object().Position(), target->Position());
    Brawl(Object().Position(), *target);
    if (FindWeapons()) {
        PickupWeapon();
    }
    VeerFromSpikes();
    upForce = {0.0f, vAxis * liftForce};
    sideForce = {hAxis * moveForce, 0.0f};
    if (Engine::RigidBody* pushed = body.Get()) {
        pushed->AddForce(upForce + sideForce);
    }
}

// The last living player in the list wins; with none, the AI keeps the target it had.
void EnemyAI::ChooseTarget(const FightState& fight) {
    for (const Engine::Handle<PlayerController>& player : fight.players) {
        if (!player) {
            continue;
        }
        const StickMan* fighter = player->Fighter();
        if (fighter && !fighter->Dead && playerTarget.Get() != &player->Object()) {
            playerTarget = &player->Object();
        }
    }
}

void EnemyAI::Chase(Vector2 own, Vector2 target, float stepTime) {
    const float dx = target.x - own.x;
    const float dy = target.y - own.y;
    hAxis = Clamp1(dx);
    // Straight below a player high above, it presses down a little instead of rising into the player's feet.
    const bool playerOverhead = dy > HeightAbovePlayer && std::abs(dx) < ReachBelowPlayer;
    vAxis = playerOverhead ? HoldBackLift : std::clamp(dy + HeightAbovePlayer, MinimumLift, 1.0f);
    overheadTime_ = playerOverhead ? overheadTime_ + stepTime : 0.0f;
    if (overheadTime_ > OverheadPatience) {
        // Waiting under a player who hangs high would stall the fight: rise beside it instead.
        const float aside = dx >= 0.0f ? -OverheadAside : OverheadAside;
        hAxis = Clamp1(dx + aside);
        vAxis = 1.0f;
    }
}

bool EnemyAI::Armed() const {
    return stickMan && (stickMan->L_Weapon || stickMan->R_Weapon);
}

void EnemyAI::SwingWeapon(Vector2 own, Vector2 target) {
    if (!Armed() || Vector2::Distance(own, target) > SwingRange) {
        passSide_ = 0.0f;
        return;
    }
    if (passSide_ == 0.0f) {
        passSide_ = target.x >= own.x ? 1.0f : -1.0f;
    }
    const bool passed = passSide_ > 0.0f ? own.x > target.x + SwingReach : own.x < target.x - SwingReach;
    if (passed) {
        passSide_ = -passSide_;
    }
    const Vector2 aim = target + Vector2{passSide_ * (SwingReach + 1.0f), SwingHeight};
    hAxis = Clamp1(aim.x - own.x);
    vAxis = Clamp1(aim.y - own.y + SwingHover);
}

// How far a wall or ceiling lies straight above a point, up to a look of a few units.
float EnemyAI::RoomAbove(Vector2 point) const {
    constexpr float Look = 6.0f;
    auto hits = hitLists.Borrow();
    Engine::Runtime::Current().Physics().RayCastAll(point, {0.0f, 1.0f}, Look, *hits);
    float nearest = Look;
    for (const Engine::RayCastHit& hit : *hits) {
        const SceneObject* object = hit.object.Get();
        if (object && object->CompareTag(Tags::Wall)) {
            nearest = std::min(nearest, hit.distance);
        }
    }
    return nearest;
}

void EnemyAI::Brawl(Vector2 own, SceneObject& target) {
    const StickMan* fighter = target.Root()->GetComponent<StickMan>();
    const Vector2 head = fighter && fighter->Head() ? fighter->Head()->Position() : target.Position();
    if (Armed() || Vector2::Distance(own, head) >= BrawlRange) {
        brawlSide_ = 0.0f;
        return;
    }
    if (brawlSide_ == 0.0f) {
        brawlSide_ = head.x >= own.x ? 1.0f : -1.0f;
        brawlReach_ = BrawlReach * Engine::Random::Range(0.7f, 1.3f);
    }
    const bool passed = brawlSide_ > 0.0f ? own.x > head.x + brawlReach_ : own.x < head.x - brawlReach_;
    if (passed) {
        brawlSide_ = -brawlSide_;
        brawlReach_ = BrawlReach * Engine::Random::Range(0.7f, 1.3f);
    }
    Vector2 aim = head + Vector2{brawlSide_ * (brawlReach_ + 1.0f), BrawlHeight};
    if (RoomAbove(head) < BrawlHeight + BrawlHeadRoom) {
        // A player pressed against the ceiling leaves no room above: go at its body from the side instead.
        aim = target.Position();
    }
    const Engine::RigidBody* pushed = body.Get();
    const Vector2 velocity = pushed ? pushed->Velocity() : Vector2{};
    hAxis = Clamp1(aim.x - own.x - velocity.x * BrawlDamping);
    vAxis = Clamp1(aim.y - own.y - velocity.y * BrawlDamping + SwingHover);
}

// Of the weapons lying in the level, the nearest counts, so one far off does not hide one at hand.
bool EnemyAI::FindWeapons() {
    const bool handsFull = stickMan && stickMan->L_Weapon && stickMan->R_Weapon;
    const std::vector<SceneObject*> lying = GetScene().FindObjectsWithTag(Weapon::FreeTag);
    if (lying.empty() || handsFull) {
        return false;
    }
    const Vector2 own = Object().Position();
    float nearest = std::numeric_limits<float>::infinity();
    for (const SceneObject* weapon : lying) {
        const float distance = Vector2::Distance(weapon->Position(), own);
        if (distance < nearest) {
            nearest = distance;
            WeaponPos = weapon->Position();
        }
    }
    return true;
}

void EnemyAI::PickupWeapon() {
    const Vector2 own = Object().Position();
    if (Vector2::Distance(WeaponPos, own) < WeaponReach) {
        hAxis = Clamp1(WeaponPos.x - own.x);
        vAxis = Clamp1(WeaponPos.y - own.y);
    }
}

Engine::Sequence EnemyAI::AvoidSpikes() {
    while (stickMan && !stickMan->Dead) {
        ProbeForSpikes();
        co_await Engine::WaitSeconds(ProbeInterval);
    }
    spikeUrgency_ = 0.0f;
}

// Looks ahead along the body's motion. The AI's own limbs do not block the view; the first other thing on
// the ray decides, so spikes behind a wall are no danger.
void EnemyAI::ProbeForSpikes() {
    spikeUrgency_ = 0.0f;
    const Engine::RigidBody* pushed = body.Get();
    if (!pushed) {
        return;
    }
    const Vector2 direction = pushed->Velocity().Normalized();
    const std::vector<Engine::RayCastHit> hits =
        Engine::Runtime::Current().Physics().RayCastAll(pushed->Position(), direction, ProbeLength);
    for (const Engine::RayCastHit& hit : hits) {
        SceneObject* object = hit.object.Get();
        if (!object || object->Root() == Object().Root()) {
            continue;
        }
        if (IsSpikes(hit)) {
            spikeAway_ = -direction;
            spikeUrgency_ = 1.0f - hit.distance / ProbeLength;
        }
        return;
    }
}

// The nearer the spikes ahead, the more the steering turns from the chase to straight away from them.
void EnemyAI::VeerFromSpikes() {
    if (spikeUrgency_ <= 0.0f) {
        return;
    }
    hAxis = Clamp1(hAxis + (spikeAway_.x - hAxis) * spikeUrgency_);
    vAxis = Clamp1(vAxis + (spikeAway_.y - vAxis) * spikeUrgency_);
}

} // namespace Game
