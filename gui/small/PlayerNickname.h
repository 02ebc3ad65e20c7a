#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class UIText;
}

namespace GUI {

// The name over a fighter of an online arena: the player's own, or one drawn for the computer opponent, which
// the result screen then names when the opponent wins.
class PlayerNickname : public Engine::Component {
public:
    std::vector<std::string> oppNicks;
    bool randomNick = false;
    Engine::Handle<Engine::UIText> textComponent;

    void OnFirstFrame() override;
};

} // namespace GUI
