#include "game/hud/LevelEndText.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/hud/GrowthStep.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "game/style/TextColor.h"

namespace Game {

namespace {

// The banner is outlined in the colour opposite its letters, so it reads over fighters, saws and blood.
constexpr float BannerOutline = 4.0f;
// How long, in real seconds, how the fight ended stays readable before an ad may cover the screen: the
// banner keeps it uncovered while it grows, and the result panel for this long after it opens.
constexpr float ReadBeforeAnAd = 1.5f;

} // namespace

std::string LevelEndText::Wording(bool endlessMode, bool twoPlayersMode, bool isWin) {
    if (endlessMode) {
        return "You died!";
    }
    // In a duel LevelManager passes on the secondPlayer flag of the fighter found dead, so a win
    // here means player 2 fell.
    if (twoPlayersMode) {
        return isWin ? "Player 1 wins!" : "Player 2 wins!";
    }
    return isWin ? "Win!" : "Lose!";
}

void LevelEndText::OnCreate() {
    r_tform = Object().GetComponent<Engine::RectTransform>();
}

void LevelEndText::OnFirstFrame() {
    auto* text = Object().GetComponentInChildren<Engine::UIText>();
    if (!text) {
        return;
    }
    const GameData& record = *GameData::Instance();
    const LevelManager* level = LevelManager::Instance();
    text->color = TextColor::Current();
    text->outlineWidth = BannerOutline;
    // Letters of (1, 0.2, 0) get an outline of (0, 0.8, 1).
    text->outlineColor = {1.0f - text->color.r, 1.0f - text->color.g, 1.0f - text->color.b, 0.85f};
    text->text = Wording(record.EndlessMode, record.TwoPlayersMode, level && level->IsWin);
}

void LevelEndText::OnFrame(float deltaTime) {
    Engine::Runtime::Current().KeepUncovered(ReadBeforeAnAd);
    if (!GrowthStep(Object(), zoomFactor, zoomSpeed, deltaTime)) {
        return;
    }
    const LevelManager* level = LevelManager::Instance();
    if (level && level->resultPanel) {
        level->resultPanel->SendMessage("Show");
    }
    GetScene().Remove(&Object());
}

} // namespace Game
