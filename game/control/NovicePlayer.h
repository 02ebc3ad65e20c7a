#pragma once

#include <optional>
#include <string>

namespace Engine {
class Input;
class Scene;
} // namespace Engine

namespace Game {

// A first-time player, scripted, for measuring how a level feels to someone who has just picked the game
// up. It plays player 1 through the same doors a person uses: the keyboard, a finger on the on-screen
// joystick, or (the novice bot) the autopilot slowed to a person's reaction and made unsteady.
//   idle        touches nothing;
//   keys-pump   holds the key toward the enemy and taps up for half of every 0.6 s (give or take);
//   keys-hold   holds the key toward the enemy and up;
//   touch-pump  holds the joystick toward the enemy and pushes it up and back level every 0.3 s;
//   bot         the autopilot acting 0.25 s late with a wandering stick.
// "Toward the enemy" is toward the nearest living one, as a person looks at the screen.
class NovicePlayer {
public:
    enum class Kind { Idle, KeysPump, KeysHold, TouchPump, Bot };

    static std::optional<Kind> Parse(const std::string& name);
    static const char* Names() { return "idle, keys-pump, keys-hold, touch-pump or bot"; }

    // Made before the scene loads; the bot needs its autopilot by then.
    static NovicePlayer Start(Engine::Scene& scene, Kind kind);

    // Once per frame with the real time the frame starts at, after the frame's input opened and before the
    // canvases take it, as a replay is fed.
    void Feed(Engine::Input& input, Engine::Scene& scene, double seconds);

private:
    explicit NovicePlayer(Kind kind) : kind_(kind) {}
    void Press(Engine::Input& input, const char* key, bool down, bool& held);
    void LetGo(Engine::Input& input);

    Kind kind_;
    // +1 while the enemy is to the right.
    float toward_ = 1.0f;
    bool left_ = false;
    bool right_ = false;
    bool up_ = false;
    bool touching_ = false;
    // The pump under way, in real seconds.
    double pumpStarted_ = 0.0;
    double pumpEnds_ = 0.0;
};

} // namespace Game
