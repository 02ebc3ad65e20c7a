/*
 * Keeps the fields and operations of a component class and finds them by name. Each type stores
 * only its own; lookups climb from the type itself through its bases, so the nearest declaration
 * wins and null means that none has the name.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace Engine {

namespace {
// Source of the type indexes, counting up from 0, so IsKindOf can use them as positions in a small
// vector.
size_t kindsMade = 0;
}

ComponentType::ComponentType(std::string name, std::type_index id,
                             std::function<std::unique_ptr<Component>()> factory)
    : name_(std::move(name)), id_(id), factory_(std::move(factory)), index_(kindsMade++) {}

void ComponentType::AddField(ComponentField field) {
    const auto same = std::find_if(fields_.begin(), fields_.end(), [&field](const ComponentField& known) {
        return known.name == field.name;
    });
    // Replacing in place keeps the field's position, and with it the order of reading out and
    // copying.
    if (same != fields_.end()) {
        *same = std::move(field);
    } else {
        // Growth may move the fields, so a pointer from FindField is good only until another field
        // is added.
        fields_.push_back(std::move(field));
    }
}

const ComponentField* ComponentType::FindField(const std::string& name) const {
    for (const ComponentType* type = this; type; type = type->base_) {
        for (const ComponentField& field : type->fields_) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const ComponentType::Operation* ComponentType::FindOperation(const std::string& name) const {
    for (const ComponentType* type = this; type; type = type->base_) {
        if (auto found = type->operations_.find(name); found != type->operations_.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

std::vector<std::string> ComponentType::FieldNames() const {
    std::vector<std::string> names;
    for (const ComponentType* type = this; type; type = type->base_) {
        for (const ComponentField& field : type->fields_) {
            names.push_back(field.name);
        }
    }
    return names;
}

// Both components must be of this type, because the field functions cast them without a check. The
// map redirects handles into the copied tree.
void ComponentType::CopyFields(const Component& original, Component& copy, const CloneMap& map) const {
    for (const ComponentType* type = this; type; type = type->base_) {
        for (const ComponentField& field : type->fields_) {
            field.copy(original, copy, map);
        }
    }
}

} // namespace Engine
