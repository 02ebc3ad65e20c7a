#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace App {

// Makes every component of every layer known to scene data by its class name, and connects what a lower layer
// asks of a higher one through the engine (the game's words come from the localisation store).
void WireLayers(Engine::ComponentRegistry& registry);

} // namespace App
