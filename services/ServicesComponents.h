#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Services {

// Makes the ad scheduler, the cross-promotion panel, analytics and the store link known to scene data.
void RegisterServicesComponents(Engine::ComponentRegistry& registry);

} // namespace Services
