/*
 * Keeps a process-wide list of component classes that want to hear lasting contacts and looks
 * components up by their exact dynamic type, so a class derived from a listed one must be listed
 * itself.
 */
#include "engine/physics/ContactStay.h"

#include "engine/core/Component.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// Built on first use, so static initialisers in other source files may register before this file's
// own have run.
std::vector<std::type_index>& Listeners() {
    static std::vector<std::type_index> listeners;
    return listeners;
}

} // namespace

void ListenToContactStay(std::type_index type) {
    std::vector<std::type_index>& listeners = Listeners();
    if (std::find(listeners.begin(), listeners.end(), type) == listeners.end()) {
        listeners.push_back(type);
    }
}

bool ListensToContactStay(const Component& component) {
    const std::vector<std::type_index>& listeners = Listeners();
    return !listeners.empty() && std::find(listeners.begin(), listeners.end(),
                                           std::type_index(typeid(component))) != listeners.end();
}

} // namespace Engine
