/*
 * Provides a process-wide registry, built on first use, and looks up types by data name, giving
 * null for unknown ones.
 */
#include "engine/core/ComponentRegistry.h"

namespace Engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

} // namespace Engine
