#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <array>
#include <vector>

namespace Engine {
class ComponentRegistry;
class Runtime;
class RectTransform;
class SceneObject;
class UIText;
} // namespace Engine

namespace Game {

// The controls over a replay: pause, speed from a quarter to four times, restart, back to the menu, and a
// timeline that shows how far the fight has gone with its knock-outs marked. By touch and by keys (space
// pauses, minus and plus or the arrows change the speed, R restarts, Escape or back leaves). The fight
// itself always runs its recorded frames: the speed only says how many of them a display frame shows.
class ReplayViewer : public Engine::Component {
public:
    Engine::Handle<Engine::UIText> speedText;
    Engine::Handle<Engine::UIText> timeText;
    Engine::Handle<Engine::UIText> messageText;
    Engine::Handle<Engine::UIText> pauseLabel;
    Engine::Handle<Engine::RectTransform> timeline;
    Engine::Handle<Engine::RectTransform> timelineFill;
    Engine::Handle<Engine::SceneObject> markerTemplate;

    static constexpr std::array<float, 5> Speeds{0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

    // Its fields and handlers, next to the class.
    static void Register(Engine::ComponentRegistry& registry);
    static constexpr const char* TemplateName = "ReplayViewer";

    void onPauseClick();
    void onSlowerClick();
    void onFasterClick();
    void onRestartClick();
    void onLeaveClick();

    // For the outer loop, once a display frame while a replay plays, instead of the game's own frame: takes
    // the viewer's input and runs as many of the fight's frames as the speed gives. False when it ran none
    // (the caller draws the picture as it stands).
    static bool Advance(Engine::Runtime& runtime, double realSeconds);
    // Puts the controls over the replay's scene, once it has loaded.
    static void AddTo(Engine::Runtime& runtime);

    // Keeps the timeline and the texts with the fight as it plays.
    void OnLateFrame(float deltaTime) override;

private:
    void Keys();
    void Show();
    void MarkKnockouts();
    void Act(Engine::Runtime& runtime);

    bool marked_ = false;
    bool restart_ = false;
    bool leave_ = false;
    // Kept across a restart: the player's choices, not the fight's.
    static inline size_t speed_ = 2;
    static inline bool paused_ = false;
    static inline double budget_ = 0.0;
};

} // namespace Game
