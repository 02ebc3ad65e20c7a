#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Game {

class StickMan;

// Marks which side a spawned fighter is on where two people's fighters meet (player versus player, endless
// for two, the online arenas). A fighter that would look like another one in the scene takes a colour no
// other fighter wears (its side's, else the other side's); its health bar and the name over it then wear the
// fighter's own colour, so a bar always says whose it is. Sits beside the PlayerSpawner, after it, so the
// fighter exists when this is created.
class SideColor : public Engine::Component {
public:
    // With the classic (dark) style, and with the white and colour styles.
    Engine::Color colorOnDark{0.30f, 0.64f, 1.0f, 1.0f};
    Engine::Color colorOnWhite{0.10f, 0.40f, 0.82f, 1.0f};
    // Give the body another colour when another fighter in the scene looks like this one.
    bool tintWhenAlike = true;

    // The side's colour for the style the scene starts with.
    Engine::Color Color() const;
    // Two tints a player tells apart only by looking twice (a hero's red beside the red side's).
    static bool LookAlike(const Engine::Color& one, const Engine::Color& other);

    void OnCreate() override;
    void OnLateFrame(float deltaTime) override;

private:
    bool Worn(const Engine::Color& color, const StickMan& besides) const;

    bool marked_ = false;
};

} // namespace Game
