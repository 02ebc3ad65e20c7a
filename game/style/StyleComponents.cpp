/*
 * Describes the background and text colour components to the engine's registry under the names
 * scene data uses.
 */
#include "game/style/StyleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/style/BackgroundManager.h"
#include "game/style/TextColor.h"

namespace Game {

void RegisterStyleComponents(Engine::ComponentRegistry& registry) {
    registry.Describe<BackgroundManager>("BackgroundManager")
        .Field("Backgrounds", &BackgroundManager::Backgrounds)
        .Field("curBackground", &BackgroundManager::curBackground)
        .Field("theme", &BackgroundManager::theme)
        .Operation("SetBackground", &BackgroundManager::SetBackground);
    // No fields are listed: the label is found on the component's own object and its colour comes
    // from the game record.
    registry.Describe<TextColor>("TextColor");
}

} // namespace Game
