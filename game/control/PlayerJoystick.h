#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine {
class OnScreenJoystick;
}

namespace Game {

// The game's settings for one on-screen joystick (an Engine::OnScreenJoystick on the same object): whose it
// is, its colour for the visual style and its place in a bottom corner of the screen. On its first frame it
// colours the joystick, points it at its player's axes and places it.
class PlayerJoystick : public Engine::Component {
public:
    // Distance from the screen's side, in UI units.
    int padding = 40;
    // Distance from the screen's bottom, in UI units: clear of a phone's gesture bar (72 units are 41 CSS
    // pixels on a phone 412 pixels tall).
    int bottomPadding = 72;
    bool secondPlayer = false;
    // Copied from the game record's joyOnLeft when placed.
    bool onLeft = false;
    // Tint of the stick and base images, chosen on the first frame.
    Engine::Color colorizeColor;

    void OnFirstFrame() override;

    // White with the classic style; otherwise blue for player 1 and grey for player 2.
    static Engine::Color ColorFor(int backgroundStyle, bool secondPlayer);
    // Left in a two-player scene for player 1, right for player 2; alone, the side the record asks for.
    static bool PlacedLeft(bool twoPlayersMode, bool secondPlayer, bool onLeft);
    // The base's width and height in UI units for the record's joystick size.
    static int SizeFor(int joystickSize);

private:
    void Colorize(Engine::OnScreenJoystick& joystick);
    void Place(Engine::OnScreenJoystick& joystick, bool twoPlayersMode);
};

} // namespace Game
