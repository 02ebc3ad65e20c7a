#include "game/style/BackgroundManager.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progress/GameData.h"
#include "game/style/ArenaTheme.h"

namespace Game {

void BackgroundManager::OnCreate() {
    if (!theme.empty() && !ArenaTheme::Known(theme)) {
        Engine::Log::Warning("Unknown theme \"" + theme + "\" on \"" + Object().Name() + "\"; showing " +
                             ArenaTheme::DefaultTheme);
    }
    if (!Backgrounds.empty() || !theme.empty()) {
        SetBackground();
    }
}

void BackgroundManager::OnFirstFrame() {
    // Every wall of the scene exists by now, also those listed after this object.
    ArenaTheme::PaintWalls(GetScene(), ArenaTheme::Resolve(theme), GameData::Instance()->backgroundStyle);
}

void BackgroundManager::SetBackground() {
    const int style = GameData::Instance()->backgroundStyle;
    // A list shorter than the styles (or a style out of range) falls back to the first picture.
    curBackground = style >= 0 && style < static_cast<int>(Backgrounds.size()) ? style : 0;
    auto* renderer = Object().GetComponent<Engine::SpriteRenderer>();
    if (!renderer) {
        return;
    }
    if (!theme.empty()) {
        renderer->sprite = ArenaTheme::BackdropName(theme, style);
        // Themed art has its own size, made to reach past the walls.
        renderer->size = {};
    } else if (!Backgrounds.empty()) {
        renderer->sprite = Backgrounds[static_cast<size_t>(curBackground)];
    }
}

} // namespace Game
