#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace GUI {

// Behind the main menu two computer fighters fight in the walls of a random arena, drawn under the panels.
// They play by themselves: no fight flow, no player side (so no slow motion or close-up), and nothing they do
// reaches the game record; when one falls, a new pair comes.
class AttractMode : public Engine::Component {
public:
    // The arenas whose walls and floors may be borrowed.
    std::vector<std::string> arenas;
    // Computer-steered fighter templates.
    std::vector<Engine::Handle<Engine::SceneObject>> fighterTemplates;
    float spawnDistance = 3.0f;
    // How far beside the middle each pair fights, in world units, left and right in turn: the menu's buttons
    // stand in the middle.
    float offset = 0.0f;
    // Seconds a fallen fighter lies before the next pair comes.
    float pause = 3.0f;

    void OnFirstFrame() override;
    void OnPhysicsStep(float stepTime) override;

    static constexpr const char* SideTags[2] = {"AttractA", "AttractB"};

private:
    void BuildArena();
    void SpawnPair();
    Engine::Sequence NextPair();

    std::vector<Engine::Handle<Engine::SceneObject>> fighters_;
    bool waiting_ = false;
    int pairs_ = 0;
};

} // namespace GUI
