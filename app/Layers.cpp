/*
 * Registers the game, GUI and services components, then gives the engine a word lookup that
 * fetches the localisation store's instance anew on each call instead of keeping a pointer.
 */
#include "app/Layers.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Words.h"
#include "game/GameComponents.h"
#include "gui/GuiComponents.h"
#include "gui/locale/LocalizationManager.h"
#include "services/ServicesComponents.h"

namespace App {

void WireLayers(Engine::ComponentRegistry& registry) {
    Game::RegisterGameComponents(registry);
    GUI::RegisterGuiComponents(registry);
    Services::RegisterServicesComponents(registry);
    Engine::Words::SetSource(
        [](const std::string& key) { return LocalizationManager::Instance()->GetWord(key); });
}

} // namespace App
