#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <string>

namespace Engine {
class Button;
class SceneObject;
class UIInputField;
class UIText;
} // namespace Engine

namespace GUI {

class Selector;

// The hero and weapon choice before endless, PvP and the online mode; it starts the mode with the choices.
// The online match is played against the computer: only the device's reachability is asked, after a
// matchmaking wait.
class SelectorPanel : public Engine::Component {
public:
    Engine::Handle<Engine::UIText> caption;
    Engine::Handle<Selector> P1HeroSelector;
    Engine::Handle<Selector> P1WeaponSelector;
    Engine::Handle<Selector> P2HeroSelector;
    Engine::Handle<Selector> P2WeaponSelector;
    Engine::Handle<Engine::UIText> loadingText;
    Engine::Handle<Engine::UIText> noConnectionText;
    Engine::Handle<Engine::UIInputField> inputText;
    Engine::Handle<Engine::Button> startButton;
    // A friend's match, shown when a match server is set: the row of "Play a friend", the code and "Join",
    // and the line that tells the room's code or the join under way.
    Engine::Handle<Engine::SceneObject> friendRow;
    Engine::Handle<Engine::UIInputField> roomCodeInput;
    Engine::Handle<Engine::UIText> friendText;

    void OnStartClick();
    // Makes a friend's room and shows its code; joins the room of the typed code.
    void OnFriendClick();
    void OnJoinClick();
    void OnFrame(float deltaTime) override;
    void OnBackClick();
    void OnShow();
    // Two players never fight as the same hero, except the first, which both may take.
    void OnItemChanged();

    void StartSoloEndless();
    void StartTwoPlayersEndless();
    void StartPVP();
    void StartMultiplayer();

    // Shortest nickname the online mode takes, as the field's own mark says.
    static constexpr int MinNickname = 3;
    static constexpr float ShortestWait = 2.0f;
    static constexpr float LongestWait = 10.0f;

private:
    void CopyChoices(bool secondPlayer);
    Engine::Sequence StartMultiplayerAfter(float seconds);
    void SearchForPerson();
    void StopSearching();
    // Starts a match with a person on the configured server; false when none is set or the nickname is short.
    bool BeginFriendMatch(bool createRoom, const std::string& code);
    void ShowFriendLine(const std::string& key, const std::string& code);

    Engine::SequenceId pending_ = 0;
};

} // namespace GUI
