#include "game/control/Autopilot.h"

#include "engine/Runtime.h"
#include "engine/core/ListLender.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "game/combat/Tags.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Game {

using Engine::Vector2;

namespace {

// How hard the stick leans per unit of distance to the aim, and how much the part's speed holds it back so
// it arrives instead of overshooting.
constexpr float Gain = 1.0f;
constexpr float Damping = 0.25f;
// Approaching, the steered part keeps this far above the head it is after.
constexpr float ApproachHeight = 2.5f;
// The wind-up point, behind and above the head; the strike drives through the head to a point beyond it.
constexpr Vector2 WindUp{-1.0f, 3.0f};
constexpr Vector2 FollowThrough{0.5f, -1.0f};
// A dive lasts this long and ends this far past the enemy, low in the room.
constexpr float DiveTime = 1.2f;
constexpr float DiveReach = 3.0f;
// Heights of the steered part (at the fighter's scale 1): over the floor so the legs stand on it, higher over
// spikes, and under the ceiling so the head does not press on it.
constexpr float StandHeight = 2.2f;
constexpr float SpikesClearance = 1.2f;
constexpr float HeadRoom = 1.6f;
// How far below standing height a swing may drive the steered part.
constexpr float SwingDip = 0.5f;
constexpr const char* SpikesTag = Tags::Spikes;
// A person's stick strays from where it means to be, a new way every this many seconds.
constexpr float StrayTime = 0.3f;
// How far up and down the bot looks for the floor and the ceiling.
constexpr float RoomSearch = 12.0f;

bool Alive(const StickMan* fighter) {
    return fighter && !fighter->Dead;
}

const Engine::SceneObject* FindPart(const Engine::SceneObject& object, const std::string& mark) {
    if (object.Name().find(mark) != std::string::npos) {
        return &object;
    }
    for (const Engine::SceneObject* child : object.Children()) {
        if (const Engine::SceneObject* found = child->ActiveSelf() ? FindPart(*child, mark) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

// The first wall or spikes along a ray from the steered part; fighters and weapons on the way do not count.
// Lists for the look around every step, lent so that it allocates nothing once they have grown.
Engine::ListLender<Engine::RayCastHit> hitLists;
Engine::ListLender<PlayerController*> controllerLists;
Engine::ListLender<StickMan*> fighterLists;

std::optional<Engine::RayCastHit> FirstSurface(Vector2 from, Vector2 direction) {
    auto hits = hitLists.Borrow();
    Engine::Runtime::Current().Physics().RayCastAll(from, direction, RoomSearch, *hits);
    for (const Engine::RayCastHit& hit : *hits) {
        const Engine::SceneObject* object = hit.object.Get();
        if (object && (object->CompareTag(Tags::Wall) || object->CompareTag(SpikesTag))) {
            return hit;
        }
    }
    return std::nullopt;
}

} // namespace

Autopilot* Autopilot::Enable(Engine::Scene& scene, bool secondPlayer) {
    Engine::SceneObject* object = scene.CreateObject(secondPlayer ? "Autopilot P2" : "Autopilot P1");
    scene.KeepAcrossLoads(object);
    auto* autopilot = object->AddComponent<Autopilot>();
    autopilot->secondPlayer = secondPlayer;
    return autopilot;
}

std::string Autopilot::Axis(const char* direction) const {
    return std::string(secondPlayer ? "P2" : "P1") + direction;
}

PlayerController* Autopilot::Controller() const {
    auto controllers = controllerLists.Borrow();
    GetScene().FindAll(*controllers);
    for (PlayerController* controller : *controllers) {
        if (controller->secondPlayer == secondPlayer && Alive(controller->Fighter())) {
            return controller;
        }
    }
    return nullptr;
}

const Engine::SceneObject* Autopilot::NearestEnemyHead(const PlayerController& own) const {
    const Engine::SceneObject* root = own.Object().Root();
    const Vector2 from = own.Object().Position();
    const Engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    auto fighters = fighterLists.Borrow();
    GetScene().FindAll(*fighters);
    for (const StickMan* fighter : *fighters) {
        const Engine::SceneObject& other = fighter->Object();
        if (!Alive(fighter) || &other == root || other.Tag() == root->Tag()) {
            continue;
        }
        const Engine::SceneObject* head = fighter->Head();
        head = head ? head : FindPart(other, StickMan::HeadMark);
        head = head ? head : &other;
        const float distance = Vector2::Distance(from, head->Position());
        if (distance < best) {
            best = distance;
            nearest = head;
        }
    }
    return nearest;
}

void Autopilot::OnPhysicsStep(float stepTime) {
    PlayerController* controller = Controller();
    const Engine::SceneObject* head = controller ? NearestEnemyHead(*controller) : nullptr;
    if (!head) {
        Clear();
        return;
    }
    const Vector2 own = controller->Object().Position();
    const Room room = Measure(*controller);
    Vector2 aim = Aim(own, head->Position(), room, stepTime);
    // A person keeps the fighter on its feet: a swing at a head lying low dips a little, never into the
    // floor.
    aim.y = std::clamp(aim.y, room.lowest - SwingDip, std::max(room.highest, room.lowest - SwingDip));
    const auto* body = controller->Object().GetComponent<Engine::RigidBody>();
    const Vector2 steering =
        SteerToward(own, body ? body->Velocity() : Vector2{}, aim, controller->HoverLift());
    Write(reactionDelay > 0.0f || noise > 0.0f ? AsAPerson(steering, stepTime) : steering);
}

Vector2 Autopilot::AsAPerson(Vector2 steering, float stepTime) {
    late_.push_back(steering);
    const auto kept = static_cast<size_t>(std::lround(reactionDelay / std::max(stepTime, 1e-4f))) + 1;
    while (late_.size() > kept) {
        late_.pop_front();
    }
    // Until the first reaction is due the thumb has not moved.
    const Vector2 seen = late_.size() < kept ? Vector2{} : late_.front();
    strayLeft_ -= stepTime;
    if (strayLeft_ <= 0.0f) {
        strayLeft_ = StrayTime;
        stray_ = {Engine::Random::Range(-noise, noise), Engine::Random::Range(-noise, noise)};
    }
    return {std::clamp(seen.x + stray_.x, -1.0f, 1.0f), std::clamp(seen.y + stray_.y, -1.0f, 1.0f)};
}

Vector2 Autopilot::Aim(Vector2 own, Vector2 head, const Room& room, float stepTime) {
    if (diveLeft_ > 0.0f) {
        diveLeft_ -= stepTime;
        return {head.x + diveSide_ * DiveReach, room.lowest};
    }
    const Vector2 above = head + Vector2{0.0f, ApproachHeight};
    if (above.y > room.highest) {
        // No room above the enemy: go under it and come up again from the other side.
        diveLeft_ = DiveTime;
        diveSide_ = head.x >= own.x ? 1.0f : -1.0f;
        swingLength_ = 0.0f;
        return {head.x + diveSide_ * DiveReach, room.lowest};
    }
    if (Vector2::Distance(own, head) > strikeRange) {
        swingLength_ = 0.0f;
        return {above.x, std::max(above.y, room.lowest)};
    }
    if (swingTime_ >= swingLength_) {
        StartSwing();
    }
    swingTime_ += stepTime;
    // A swing may reach down to an enemy lying low; only the waiting keeps the feet on the floor.
    return SwingPoint(own, head);
}

// No two swings alike, as with a person: the seed of the run decides how long and how wide each one is.
void Autopilot::StartSwing() {
    swingTime_ = 0.0f;
    swingLength_ = std::max(swingPeriod, 0.1f) * Engine::Random::Range(0.8f, 1.2f);
    reach_ = Engine::Random::Range(0.7f, 1.3f);
}

Vector2 Autopilot::SwingPoint(Vector2 own, Vector2 head) const {
    const Vector2 offset = (swingTime_ < windUpShare * swingLength_ ? WindUp : FollowThrough) * reach_;
    const float towardEnemy = head.x >= own.x ? 1.0f : -1.0f;
    return head + Vector2{offset.x * towardEnemy, offset.y};
}

Autopilot::Room Autopilot::Measure(const PlayerController& own) const {
    const float scale = std::abs(own.Object().Root()->LocalScale().x);
    const Vector2 from = own.Object().Position();
    Room room{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    if (const std::optional<Engine::RayCastHit> floor = FirstSurface(from, {0.0f, -1.0f})) {
        const bool spikes = floor->object && floor->object->CompareTag(SpikesTag);
        room.lowest = floor->point.y + (StandHeight + (spikes ? SpikesClearance : 0.0f)) * scale;
    }
    if (const std::optional<Engine::RayCastHit> ceiling = FirstSurface(from, {0.0f, 1.0f})) {
        room.highest = std::max(ceiling->point.y - HeadRoom * scale, room.lowest);
    }
    return room;
}

Vector2 Autopilot::SteerToward(Vector2 own, Vector2 velocity, Vector2 aim, float hoverLift) {
    const Vector2 lean = (aim - own) * Gain - velocity * Damping;
    return {std::clamp(lean.x, -1.0f, 1.0f), std::clamp(lean.y + hoverLift, -1.0f, 1.0f)};
}

void Autopilot::Write(Vector2 steering) const {
    Engine::InputAxes::SetScripted(Axis("Horizontal"), steering.x);
    Engine::InputAxes::SetScripted(Axis("Vertical"), steering.y);
}

void Autopilot::Clear() const {
    Engine::InputAxes::ClearScripted(Axis("Horizontal"));
    Engine::InputAxes::ClearScripted(Axis("Vertical"));
}

void Autopilot::OnDisable() {
    Clear();
}

} // namespace Game
