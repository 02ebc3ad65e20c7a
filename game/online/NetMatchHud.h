#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class ComponentRegistry;
class Scene;
class UIText;
} // namespace Engine

namespace Game {

// What a match against another device shows over the fight: the connection's bars, "Waiting for opponent"
// while the other side's input is late, how the match ended, and the question before leaving (there is no
// pause in such a match: the other side's fight cannot stop). Made by the match in its arena.
class NetMatchHud : public Engine::Component {
public:
    // Seconds the leave question stands; back again within them leaves.
    static constexpr double AskToLeaveSeconds = 3.0;

    static void AddTo(Engine::Scene& scene);
    static void Register(Engine::ComponentRegistry& registry);

    void OnFrame(float deltaTime) override;

private:
    Engine::Handle<Engine::UIText> status_;
    Engine::Handle<Engine::UIText> bars_;
    double askedAt_ = -100.0;
};

} // namespace Game
