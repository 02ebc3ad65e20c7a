#include "game/control/NovicePlayer.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/platform/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/control/Autopilot.h"
#include "game/control/FightTape.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace Game {

namespace {

using Engine::Vector2;

constexpr std::array<std::pair<const char*, NovicePlayer::Kind>, 5> KindNames{{
    {"idle", NovicePlayer::Kind::Idle},
    {"keys-pump", NovicePlayer::Kind::KeysPump},
    {"keys-hold", NovicePlayer::Kind::KeysHold},
    {"touch-pump", NovicePlayer::Kind::TouchPump},
    {"bot", NovicePlayer::Kind::Bot},
}};

// One pump: up for half of it, then let go (keys) or level (the joystick).
constexpr double PumpPeriod = 0.6;
// How much one pump may run long or short.
constexpr float PumpJitter = 0.15f;
// A person turns round only once the enemy is plainly on the other side.
constexpr float TurnDistance = 0.5f;
// How late and how unsteady the novice bot is.
constexpr float ReactionDelay = 0.25f;
constexpr float StickNoise = 0.3f;
// The finger is pushed a little past the joystick's range so the axes reach full.
constexpr float Overreach = 1.2f;
constexpr int64_t Finger = 1;

PlayerController* FirstPlayer(Engine::Scene& scene) {
    for (PlayerController* controller : scene.FindAll<PlayerController>()) {
        const StickMan* fighter = controller->Fighter();
        if (!controller->secondPlayer && fighter && !fighter->Dead) {
            return controller;
        }
    }
    return nullptr;
}

// The nearest living fighter of another side, as a point to steer toward.
std::optional<Vector2> NearestEnemy(Engine::Scene& scene, const PlayerController& own) {
    const Engine::SceneObject* root = own.Object().Root();
    const Vector2 from = own.Object().Position();
    std::optional<Vector2> nearest;
    float best = std::numeric_limits<float>::max();
    for (const StickMan* fighter : scene.FindAll<StickMan>()) {
        const Engine::SceneObject& other = fighter->Object();
        if (fighter->Dead || &other == root || other.Tag() == root->Tag()) {
            continue;
        }
        const Vector2 at = fighter->Head() ? fighter->Head()->Position() : other.Position();
        const float distance = Vector2::Distance(from, at);
        if (distance < best) {
            best = distance;
            nearest = at;
        }
    }
    return nearest;
}

Engine::OnScreenJoystick* FirstJoystick(Engine::Scene& scene) {
    for (Engine::OnScreenJoystick* joystick : scene.FindAll<Engine::OnScreenJoystick>()) {
        if (joystick->horizontalAxis == "P1Horizontal" && joystick->IsActiveAndEnabled()) {
            return joystick;
        }
    }
    return nullptr;
}

} // namespace

std::optional<NovicePlayer::Kind> NovicePlayer::Parse(const std::string& name) {
    for (const auto& [each, kind] : KindNames) {
        if (name == each) {
            return kind;
        }
    }
    return std::nullopt;
}

NovicePlayer NovicePlayer::Start(Engine::Scene& scene, Kind kind) {
    if (kind == Kind::Bot) {
        Autopilot* bot = Autopilot::Enable(scene, false);
        bot->reactionDelay = ReactionDelay;
        bot->noise = StickNoise;
    }
    return NovicePlayer(kind);
}

void NovicePlayer::Press(Engine::Input& input, const char* key, bool down, bool& held) {
    if (down != held) {
        input.Key(key, down);
        held = down;
    }
}

void NovicePlayer::LetGo(Engine::Input& input) {
    Press(input, "a", false, left_);
    Press(input, "d", false, right_);
    Press(input, "w", false, up_);
    if (touching_) {
        input.Touch(Finger, Engine::PointerPhase::Up, {0.0f, 0.0f});
        touching_ = false;
    }
}

void NovicePlayer::Feed(Engine::Input& input, Engine::Scene& scene, double seconds) {
    if (kind_ == Kind::Idle || kind_ == Kind::Bot) {
        return;
    }
    PlayerController* own = FirstPlayer(scene);
    const std::optional<Vector2> enemy = own ? NearestEnemy(scene, *own) : std::nullopt;
    if (!enemy) {
        // The fight is over: nothing may press the result panel's buttons.
        LetGo(input);
        return;
    }
    const float dx = enemy->x - own->Object().Position().x;
    if (std::abs(dx) > TurnDistance) {
        toward_ = dx > 0.0f ? 1.0f : -1.0f;
    }
    // No thumb keeps time exactly: each pump runs a little long or short, as the run's seed has it.
    const uint64_t drawn = Engine::Random::Draws();
    while (seconds >= pumpEnds_) {
        pumpStarted_ = pumpEnds_;
        pumpEnds_ += PumpPeriod * Engine::Random::Range(1.0f - PumpJitter, 1.0f + PumpJitter);
    }
    FightTape::Drew(Engine::Random::Draws() - drawn);
    const bool pumpUp = seconds - pumpStarted_ < (pumpEnds_ - pumpStarted_) / 2.0;
    if (kind_ == Kind::TouchPump) {
        Engine::OnScreenJoystick* joystick = FirstJoystick(scene);
        const Engine::Canvas* canvas =
            joystick ? joystick->Object().GetComponentInParent<Engine::Canvas>() : nullptr;
        const auto* rect = joystick ? joystick->Object().GetComponent<Engine::RectTransform>() : nullptr;
        if (!canvas || !rect || canvas->ScreenSize().x <= 0.0f || canvas->ScreenSize().y <= 0.0f) {
            LetGo(input);
            return;
        }
        if (touching_ && !joystick->Held()) {
            // The press missed (the joystick was not placed yet): lift the finger and try again.
            LetGo(input);
            return;
        }
        const Vector2 centre = rect->Rect().Center();
        const float reach = joystick->movementRange * Overreach;
        const Vector2 pixel = canvas->ToPixels(centre + Vector2{toward_ * reach, pumpUp ? reach : 0.0f});
        const Vector2 screen = canvas->ScreenSize();
        if (!touching_) {
            const Vector2 rest = canvas->ToPixels(centre);
            input.Touch(Finger, Engine::PointerPhase::Down, {rest.x / screen.x, rest.y / screen.y});
            touching_ = true;
        }
        input.Touch(Finger, Engine::PointerPhase::Move, {pixel.x / screen.x, pixel.y / screen.y});
        return;
    }
    Press(input, toward_ > 0.0f ? "a" : "d", false, toward_ > 0.0f ? left_ : right_);
    Press(input, toward_ > 0.0f ? "d" : "a", true, toward_ > 0.0f ? right_ : left_);
    Press(input, "w", kind_ == Kind::KeysHold || pumpUp, up_);
}

} // namespace Game
