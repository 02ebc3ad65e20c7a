#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Game {

// Marks which side a spawned fighter is on where two look-alike fighters meet (player versus player, the
// online arenas): its health bar and the name over it take the side's colour, and a fighter that would look
// like another one in the scene takes that colour on its body too. Sits beside the PlayerSpawner, after it,
// so the fighter exists when this is created.
class SideColor : public Engine::Component {
public:
    // With the classic (dark) style, and with the white and colour styles.
    Engine::Color colorOnDark{0.30f, 0.64f, 1.0f, 1.0f};
    Engine::Color colorOnWhite{0.10f, 0.40f, 0.82f, 1.0f};
    // Give the body the side's colour when another fighter in the scene has this one's tint.
    bool tintWhenAlike = true;

    // The side's colour for the style the scene starts with.
    Engine::Color Color() const;

    void OnCreate() override;
    void OnLateFrame(float deltaTime) override;

private:
    bool marked_ = false;
};

} // namespace Game
