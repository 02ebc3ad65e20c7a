#pragma once

#include <typeindex>

namespace Engine {

class Component;

// Most components never react while a contact lasts; a touching pair is measured and handed on every step
// only when a component on either side is of a class that said it listens (as the pair stood when it began
// to touch: a listener added later hears the pair's next touch).
void ListenToContactStay(std::type_index type);
template <class T> void ListenToContactStay() {
    ListenToContactStay(typeid(T));
}
bool ListensToContactStay(const Component& component);

} // namespace Engine
