#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

namespace Engine {

ComponentType::ComponentType(std::string name, std::type_index id,
                             std::function<std::unique_ptr<Component>()> factory)
    : name_(std::move(name)), id_(id), factory_(std::move(factory)) {}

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

void ComponentType::CopyFields(const Component& original, Component& copy, const CloneMap& map) const {
    for (const ComponentType* type = this; type; type = type->base_) {
        for (const ComponentField& field : type->fields_) {
            field.copy(original, copy, map);
        }
    }
}

} // namespace Engine
