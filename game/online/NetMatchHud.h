#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace Engine {
class ComponentRegistry;
class Scene;
class UIText;
} // namespace Engine

namespace Game {

// What a match against another device shows over the fight, in the player's language: the connection's bars
// and their word, "Waiting for opponent" while the other side's input is late, and the question before
// leaving (there is no pause in such a match: the other side's fight cannot stop; the back key or the pause
// button asks). Made by the match in its arena; the result screen tells how the match ended.
class NetMatchHud : public Engine::Component {
public:
    static void AddTo(Engine::Scene& scene);
    // The round trip in bars, as a phone shows its signal, and their word in the player's language.
    static std::string QualityMark(int bars, bool withWord = true);
    static void Register(Engine::ComponentRegistry& registry);

    void OnFrame(float deltaTime) override;

private:
    Engine::Handle<Engine::UIText> status_;
    Engine::Handle<Engine::UIText> bars_;
};

} // namespace Game
