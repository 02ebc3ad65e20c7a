#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Counts the contacts its object's colliders begin and end, into the run report's "contacts" section.
class ContactCounter : public Component {
public:
    void OnContactBegin(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;

private:
    void Count(const char* key);
};

} // namespace Engine
