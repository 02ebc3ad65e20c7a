#include "game/control/Autopilot.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputAxes.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"

#include <algorithm>
#include <limits>

namespace Game {

namespace {

// How hard the stick leans per unit of distance to the aim, and how much the part's speed holds it back so
// it arrives instead of overshooting.
constexpr float Gain = 1.0f;
constexpr float Damping = 0.25f;
// The lift a fighter needs just to hang in the air; the bot adds it so its aim is a height, not a push.
constexpr float HoverLift = 0.35f;
// Approaching, the steered part keeps this far above the head it is after.
constexpr float ApproachHeight = 2.5f;
// The wind-up point, behind and above the head; the strike drives through the head to a point beyond it.
constexpr Engine::Vector2 WindUp{-1.0f, 2.5f};
constexpr Engine::Vector2 FollowThrough{0.5f, -0.5f};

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
    for (PlayerController* controller : GetScene().FindAll<PlayerController>()) {
        if (controller->secondPlayer == secondPlayer &&
            Alive(controller->Object().Root()->GetComponent<StickMan>())) {
            return controller;
        }
    }
    return nullptr;
}

const Engine::SceneObject* Autopilot::NearestEnemyHead(const PlayerController& own) const {
    const Engine::SceneObject* root = own.Object().Root();
    const Engine::Vector2 from = own.Object().Position();
    const Engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const StickMan* fighter : GetScene().FindAll<StickMan>()) {
        const Engine::SceneObject& other = fighter->Object();
        if (!Alive(fighter) || &other == root || other.Tag() == root->Tag()) {
            continue;
        }
        const Engine::SceneObject* head = FindPart(other, StickMan::HeadMark);
        head = head ? head : &other;
        const float distance = Engine::Vector2::Distance(from, head->Position());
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
    const Engine::Vector2 own = controller->Object().Position();
    const Engine::Vector2 target = head->Position();
    Engine::Vector2 aim = target + Engine::Vector2{0.0f, ApproachHeight};
    if (Engine::Vector2::Distance(own, target) > strikeRange) {
        swingLength_ = 0.0f;
    } else {
        if (swingTime_ >= swingLength_) {
            StartSwing();
        }
        aim = AimAt(own, target);
        swingTime_ += stepTime;
    }
    const auto* body = controller->Object().GetComponent<Engine::RigidBody>();
    Write(SteerToward(own, body ? body->Velocity() : Engine::Vector2{}, aim));
}

// No two swings alike, as with a person: the seed of the run decides how long and how wide each one is.
void Autopilot::StartSwing() {
    swingTime_ = 0.0f;
    swingLength_ = std::max(swingPeriod, 0.1f) * Engine::Random::Range(0.8f, 1.2f);
    reach_ = Engine::Random::Range(0.7f, 1.3f);
}

Engine::Vector2 Autopilot::AimAt(Engine::Vector2 own, Engine::Vector2 head) const {
    const Engine::Vector2 offset =
        (swingTime_ < windUpShare * swingLength_ ? WindUp : FollowThrough) * reach_;
    const float towardEnemy = head.x >= own.x ? 1.0f : -1.0f;
    return head + Engine::Vector2{offset.x * towardEnemy, offset.y};
}

Engine::Vector2 Autopilot::SteerToward(Engine::Vector2 own, Engine::Vector2 velocity, Engine::Vector2 aim) {
    const Engine::Vector2 lean = (aim - own) * Gain - velocity * Damping;
    return {std::clamp(lean.x, -1.0f, 1.0f), std::clamp(lean.y + HoverLift, -1.0f, 1.0f)};
}

void Autopilot::Write(Engine::Vector2 steering) const {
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
