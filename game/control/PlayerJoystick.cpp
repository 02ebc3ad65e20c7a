/*
 * Sets up the on-screen joystick of its own object once, on the first frame, from the settings in
 * GameData. The record's fields pass through ColorFor, SizeFor and PlacedLeft and end up in the
 * joystick and its RectTransform. OnFirstFrame must fill in size and onLeft before it calls Place,
 * which reads both or has them applied.
 */
#include "game/control/PlayerJoystick.h"

#include "engine/core/SceneObject.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/progress/GameData.h"

namespace Game {

namespace {

constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
// A press anywhere in this share of the screen's height, on the joystick's half, takes it: alone, the lower
// part (the pause button and the hint stay above); two people each have their whole half but the top strip.
constexpr float ZoneTopAlone = 0.6f;
constexpr float ZoneTopShared = 0.8f;

} // namespace

Engine::Color PlayerJoystick::ColorFor(int backgroundStyle, bool secondPlayer) {
    if (backgroundStyle == 0) {
        return White;
    }
    return secondPlayer ? Grey : Blue;
}

// With two players onLeft is ignored, so the two joysticks cannot be sent to the same corner.
bool PlayerJoystick::PlacedLeft(bool twoPlayersMode, bool secondPlayer, bool onLeft) {
    return twoPlayersMode ? !secondPlayer : onLeft;
}

// Any value other than small or large, even an unknown one, gives the middle size of 200.
int PlayerJoystick::SizeFor(int joystickSize) {
    switch (joystickSize) {
    case GameData::JoystickSmall:
        return 160;
    case GameData::JoystickLarge:
        return 260;
    default:
        return 200;
    }
}

void PlayerJoystick::OnFirstFrame() {
    auto* joystick = Object().GetComponent<Engine::OnScreenJoystick>();
    if (!joystick) {
        Engine::Log::Warning("Joystick \"" + Object().Name() +
                             "\" has no OnScreenJoystick; it stays as it is");
        return;
    }
    const std::string prefix = secondPlayer ? "P2" : "P1";
    // These names must match the ones the reader of the axes asks for: PlayerController starts
    // from the same "P1" and "P2" prefixes.
    joystick->horizontalAxis = prefix + "Horizontal";
    joystick->verticalAxis = prefix + "Vertical";
    const GameData* record = GameData::Instance();
    colorizeColor = ColorFor(record->backgroundStyle, secondPlayer);
    Colorize(*joystick);
    onLeft = record->joyOnLeft;
    joystick->size = SizeFor(record->joystickSize);
    joystick->floating = record->joystickFloating;
    Place(*joystick, record->TwoPeoplePlay());
}

void PlayerJoystick::Colorize(Engine::OnScreenJoystick& joystick) {
    // Either image may be unset, and is then skipped.
    for (const Engine::Handle<Engine::UIImage>* image : {&joystick.stickImage, &joystick.baseImage}) {
        if (*image) {
            (*image)->color = colorizeColor;
        }
    }
}

void PlayerJoystick::Place(Engine::OnScreenJoystick& joystick, bool twoPlayersMode) {
    joystick.ApplySize();
    if (auto* transform = Object().GetComponent<Engine::RectTransform>()) {
        const bool left = PlacedLeft(twoPlayersMode, secondPlayer, onLeft);
        // Anchors and pivot share this corner, so the offset below runs from screen corner to
        // joystick corner. With padding 40 it is +40 on the left and -40 on the right, inward both
        // times.
        const Engine::Vector2 corner{left ? 0.0f : 1.0f, 0.0f};
        const auto inset = static_cast<float>(padding);
        transform->anchorMin = corner;
        transform->anchorMax = corner;
        transform->pivot = corner;
        transform->anchoredPosition = {left ? inset : -inset, static_cast<float>(bottomPadding)};
        const float top = twoPlayersMode ? ZoneTopShared : ZoneTopAlone;
        // Zones are shares of the screen: alone on the left, x runs from 0 to 0.5 and y from 0 to
        // 0.6. The halves meet at 0.5, so two players' zones do not overlap.
        joystick.zoneMin = {left ? 0.0f : 0.5f, 0.0f};
        joystick.zoneMax = {left ? 0.5f : 1.0f, top};
    }
    // A base on the joystick's own object is placed with it above.
    if (joystick.baseImage && &joystick.baseImage->Object() != &Object()) {
        if (auto* base = joystick.baseImage->Object().GetComponent<Engine::RectTransform>()) {
            base->anchoredPosition = {0.5f, 0.5f};
        }
    }
    // Comes last, so that the positions remembered are those set above and not the earlier ones.
    joystick.RememberRestingPositions();
}

} // namespace Game
