/*
 * Finds the field by name in the component's type and lets the field's own reader take the value.
 * A DataError becomes a log line and a false result, so a bad override does not throw at the
 * caller. ParseLooseValue turns plain text into such a value.
 */
#include "engine/data/FieldOverride.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/DataError.h"
#include "engine/core/FieldReader.h"
#include "engine/platform/Log.h"

namespace Engine {

bool OverrideField(Component& component, const std::string& field, const nlohmann::json& value,
                   const std::string& source) {
    const ComponentField* found = component.Type().FindField(field);
    if (!found) {
        Log::Error(source + ": " + component.Type().Name() + " has no field \"" + field + "\"");
        return false;
    }
    FieldReader reader(source, [](const std::string&) { return nullptr; });
    try {
        FieldPath path(reader, field);
        found->read(component, value, reader);
    } catch (const DataError& error) {
        Log::Error(error.what());
        return false;
    }
    if (reader.ResolveDeferred() > 0) {
        return false;
    }
    return true;
}

nlohmann::json ParseLooseValue(const std::string& text) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, unparsable text comes back as a discarded value. "[1,2]" does parse,
    // yet is returned as that text, not as an array.
    if (value.is_discarded() || value.is_object() || value.is_array()) {
        return text;
    }
    return value;
}

} // namespace Engine
