#include "game/style/BackgroundManager.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progress/GameData.h"

namespace Game {

void BackgroundManager::OnCreate() {
    if (!Backgrounds.empty()) {
        SetBackground();
    }
}

void BackgroundManager::SetBackground() {
    const int style = GameData::Instance()->backgroundStyle;
    // A list shorter than the styles (or a style out of range) falls back to the first picture.
    curBackground = style >= 0 && style < static_cast<int>(Backgrounds.size()) ? style : 0;
    if (auto* renderer = Object().GetComponent<Engine::SpriteRenderer>(); renderer && !Backgrounds.empty()) {
        renderer->sprite = Backgrounds[static_cast<size_t>(curBackground)];
    }
}

} // namespace Game
