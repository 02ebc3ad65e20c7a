/*
 * Turns the panel's choices into a started fight. OnShow prepares the panel from the shared
 * GameData record, whose mode flags then steer OnStartClick: the offline modes copy the carousels
 * into the record and load a scene at once, while the online mode runs a timed wait kept in
 * pending_. If NetMatch has a person by the end of it, the match goes on by itself; otherwise a
 * simulated opponent is set up. A friend's match has no such wait and is followed in OnFrame. A
 * hidden start button marks an online attempt already made, and the online routes then refuse
 * another.
 */
#include "gui/menu/SelectorPanel.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "game/online/NetMatch.h"
#include "game/online/NetMatchHud.h"
#include "game/progress/GameData.h"
#include "gui/locale/LocaleString.h"
#include "gui/locale/LocalizationManager.h"
#include "gui/menu/Selector.h"
#include "gui/panels/UIPanel.h"
#include "gui/screens/ScreenFlow.h"
#include "gui/small/InputFieldCheck.h"

#include <string>

namespace GUI {

namespace {

// The opponent draw covers these heroes.
constexpr int HeroCount = 8;

// Switches the component's whole object, not just the component, and passes over an empty handle,
// so callers need no test of their own.
void SetShown(const Engine::Component* component, bool shown) {
    if (component) {
        component->Object().SetActive(shown);
    }
}

void Load(const std::string& scene) {
    Engine::Runtime::Current().Scenes().LoadScene(scene);
}

std::string MatchServer() {
    return Engine::Runtime::Current().GetSettings().GetString("net.server");
}

// Without a LocalizationManager the key itself is shown, so the line is never left blank for want
// of one.
std::string Word(const std::string& key) {
    LocalizationManager* words = LocalizationManager::Instance();
    return words ? words->GetWord(key) : key;
}

} // namespace

// Only the online mode resets the panel here, undoing what an earlier attempt hid or showed. The
// multiplayer flag is tested last and so overrides the endless or PvP caption.
void SelectorPanel::OnShow() {
    Game::GameData& record = *Game::GameData::Instance();
    std::string key = record.EndlessMode ? "Endless" : "PvP";
    if (record.MultiplayerMode) {
        key = "Multiplayer";
        SetShown(loadingText.Get(), false);
        SetShown(noConnectionText.Get(), false);
        SetShown(startButton.Get(), true);
        SetShown(friendText.Get(), false);
        if (friendRow) {
            // Without a match server the mode stays as it always was.
            friendRow->SetActive(!MatchServer().empty());
        }
        if (inputText) {
            inputText->SetText(record.p1nick);
        }
        for (auto [selector, item] : {std::pair{P1HeroSelector.Get(), record.p1Hero},
                                      std::pair{P1WeaponSelector.Get(), record.p1Weapon}}) {
            if (selector) {
                // curItem goes first because ShowItem draws whatever it holds at that moment.
                selector->curItem = item;
                selector->ShowItem();
            }
        }
    }
    if (caption) {
        if (auto* label = caption->Object().GetComponent<LocaleString>()) {
            label->Key = key;
            label->RefreshString();
        }
    }
}

void SelectorPanel::OnStartClick() {
    Game::GameData& record = *Game::GameData::Instance();
    if (record.MultiplayerMode) {
        // Waiting or refused already: only showing the panel again gives the button back.
        if (startButton && !startButton->Object().ActiveSelf()) {
            return;
        }
        if (!inputText || !InputFieldCheck::Accepts(inputText->text, MinNickname)) {
            return;
        }
        // The wait, between 2 and 10 seconds, is also the time the search for a person has.
        const float wait = Engine::Random::Range(ShortestWait, LongestWait);
        SetShown(loadingText.Get(), true);
        SetShown(startButton.Get(), false);
        if (friendRow) {
            friendRow->SetActive(false);
        }
        if (Engine::Reachability::IsReachable()) {
            SearchForPerson();
            // Stopping the earlier wait first keeps two of them from each loading an arena.
            StopSequence(pending_);
            pending_ = StartSequence(StartMultiplayerAfter(wait), "StartMultiplayer");
        } else {
            SetShown(loadingText.Get(), false);
            SetShown(noConnectionText.Get(), true);
        }
    } else if (record.EndlessMode && record.TwoPlayersMode) {
        // This case must come before endless alone, which would otherwise take a two-player run
        // for a solo one.
        StartTwoPlayersEndless();
    } else if (record.EndlessMode) {
        StartSoloEndless();
    } else if (record.TwoPlayersMode) {
        StartPVP();
    }
}

void SelectorPanel::OnBackClick() {
    ScreenFlow::Click();
    // The wait is stopped before the search, so it cannot load an arena after the player has left
    // the panel.
    StopSequence(pending_);
    pending_ = 0;
    StopSearching();
    SetShown(friendText.Get(), false);
    if (UIPanel* panel = UIPanel::Of(Object())) {
        panel->Close();
    }
}

// Moves only the second player's carousel: with both on 3 the second steps on, while both on 0
// stay as they are.
void SelectorPanel::OnItemChanged() {
    if (!P1HeroSelector || !P2HeroSelector || P2HeroSelector->ItemCount() < 2) {
        return;
    }
    // Each step notifies again, until the two differ; a carousel of one hero could never differ.
    if (P2HeroSelector->curItem == P1HeroSelector->curItem && P1HeroSelector->curItem != 0) {
        P2HeroSelector->NextItem();
    }
}

// An empty carousel handle leaves the record's earlier value in place. Solo modes pass false, so
// the second player's choices stay untouched.
void SelectorPanel::CopyChoices(bool secondPlayer) {
    Game::GameData& record = *Game::GameData::Instance();
    if (P1HeroSelector) {
        record.p1Hero = P1HeroSelector->curItem;
    }
    if (P1WeaponSelector) {
        record.p1Weapon = P1WeaponSelector->curItem;
    }
    if (!secondPlayer) {
        return;
    }
    if (P2HeroSelector) {
        record.p2Hero = P2HeroSelector->curItem;
    }
    if (P2WeaponSelector) {
        record.p2Weapon = P2WeaponSelector->curItem;
    }
}

void SelectorPanel::StartSoloEndless() {
    CopyChoices(false);
    Load("EndlessModeLevelSolo");
}

void SelectorPanel::StartTwoPlayersEndless() {
    CopyChoices(true);
    Load("EndlessModeLevelTwoPlayers");
}

void SelectorPanel::StartPVP() {
    CopyChoices(true);
    // A new pairing starts a new score; a rematch from the result screen keeps it.
    Game::GameData& record = *Game::GameData::Instance();
    record.duelWinsP1 = record.duelWinsP2 = 0;
    Load("PlayerVsPlayer");
}

void SelectorPanel::StartMultiplayer() {
    Game::GameData& record = *Game::GameData::Instance();
    record.p1Hero = P1HeroSelector ? P1HeroSelector->curItem : 0;
    // Draws again while the opponent matches the player's hero, except for hero 0: a player on 3
    // never meets another 3, but a player on 0 may meet 0.
    do {
        record.p2Hero = Engine::Random::Range(0, HeroCount);
    } while (record.p2Hero != 0 && record.p2Hero == record.p1Hero);
    record.p1Weapon = P1WeaponSelector ? P1WeaponSelector->curItem : 0;
    if (inputText) {
        record.p1nick = inputText->text;
    }
    record.p2Weapon = record.p1Weapon;
    if (record.onlineScenes >= 1) {
        Load("Multiplayer" + std::to_string(Engine::Random::Range(1, record.onlineScenes + 1)));
    }
}

// All conditions are checked before anything is written, so false means that neither the record
// nor the panel has changed. On true the start button and the friend row are hidden, which blocks
// a second attempt.
bool SelectorPanel::BeginFriendMatch(bool createRoom, const std::string& code) {
    const std::string server = MatchServer();
    if (server.empty() || (startButton && !startButton->Object().ActiveSelf()) || !inputText ||
        !InputFieldCheck::Accepts(inputText->text, MinNickname)) {
        return false;
    }
    Game::NetSettings settings;
    settings.server = server;
    settings.createRoom = createRoom;
    settings.room = code;
    settings.nick = inputText->text;
    settings.hero = P1HeroSelector ? P1HeroSelector->curItem : 0;
    settings.weapon = P1WeaponSelector ? P1WeaponSelector->curItem : 0;
    Game::GameData::Instance()->p1nick = inputText->text;
    Game::NetMatch::Begin(Engine::Runtime::Current(), settings);
    SetShown(startButton.Get(), false);
    if (friendRow) {
        friendRow->SetActive(false);
    }
    return true;
}

void SelectorPanel::ShowFriendLine(const std::string& key, const std::string& code) {
    if (friendText) {
        friendText->text = code.empty() ? Word(key) : Word(key) + ": " + code;
        friendText->Object().SetActive(true);
    }
}

void SelectorPanel::OnFriendClick() {
    ScreenFlow::Click();
    if (BeginFriendMatch(true, "")) {
        ShowFriendLine("Searching", "");
    }
}

void SelectorPanel::OnJoinClick() {
    ScreenFlow::Click();
    const std::string code = roomCodeInput ? roomCodeInput->text : "";
    // The length is tested first, so a code of three characters starts no match and leaves the
    // panel as it is.
    if (code.size() >= 4 && BeginFriendMatch(false, code)) {
        ShowFriendLine("Joining", "");
    }
}

// The friend's room waits as long as the player does; the line tells its code, or that it failed.
void SelectorPanel::OnFrame(float /*deltaTime*/) {
    // The visible friend line tells a friend's match from a search begun by OnStartClick, which
    // does not show that line and is settled by StartMultiplayerAfter instead.
    const Game::NetMatch* match = Game::NetMatch::Current();
    if (!match || !friendText || !friendText->Object().ActiveSelf()) {
        return;
    }
    if (match->GetPhase() == Game::NetMatch::Phase::Over) {
        // Hiding the line also makes the next frame return early, so a failed match is reported
        // once.
        SetShown(friendText.Get(), false);
        SetShown(noConnectionText.Get(), true);
        Game::NetMatch::End();
    } else if (!match->RoomCode().empty()) {
        // The connection's mark stands beside the code before the match as during it.
        ShowFriendLine("FriendRoom", match->RoomCode() + "   " +
                                         Game::NetMatchHud::QualityMark(match->QualityBars(), false));
    }
}

// With a match server set, the wait looks for a person first; the simulated opponent comes only when
// none was found in it.
void SelectorPanel::SearchForPerson() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const std::string server = runtime.GetSettings().GetString("net.server");
    if (server.empty()) {
        return;
    }
    // Unlike BeginFriendMatch, this leaves createRoom and room as NetSettings has them, since no
    // particular room is asked for.
    Game::NetSettings settings;
    settings.server = server;
    settings.nick = inputText ? inputText->text : "Player";
    settings.hero = P1HeroSelector ? P1HeroSelector->curItem : 0;
    settings.weapon = P1WeaponSelector ? P1WeaponSelector->curItem : 0;
    Game::NetMatch::Begin(runtime, settings);
}

// Ends a match only while it is not yet in step; one that is already in step is left running, even
// when the player goes back.
void SelectorPanel::StopSearching() {
    if (Game::NetMatch::Current() && !Game::NetMatch::InStep()) {
        Game::NetMatch::End();
    }
}

Engine::Sequence SelectorPanel::StartMultiplayerAfter(float seconds) {
    co_await Engine::WaitSeconds(seconds);
    // A person was found: the match loads its own arena.
    if (Game::NetMatch::InStep()) {
        co_return;
    }
    // The unanswered search ends before the simulated fight is set up, so that no half-made match
    // is carried into its arena.
    StopSearching();
    StartMultiplayer();
}

} // namespace GUI
