/*
 * Queues object references while a data file is being read, then resolves them in one pass in the
 * order read, so that a failure in either phase can name the file and the JSON path.
 */
#include "engine/core/FieldReader.h"

#include "engine/platform/Log.h"

namespace Engine {

FieldReader::FieldReader(std::string file, ObjectResolver resolver)
    : file_(std::move(file)), resolver_(std::move(resolver)) {}

std::string FieldReader::Path() const {
    std::string path;
    for (const std::string& segment : path_) {
        path += "/" + segment;
    }
    return path;
}

void FieldReader::Fail(const std::string& problem) const {
    throw DataError(file_, Path(), problem);
}

void FieldReader::DeferObject(const nlohmann::json& value, std::function<void(SceneObject*)> assign) {
    if (value.is_null()) {
        assign(nullptr);
        return;
    }
    if (!value.is_string()) {
        Fail("expected a reference (\"@Path/To/Object\" or \"template:Name\") or null");
    }
    // The path is copied as text now, because path_ will have moved on by the time the reference
    // is resolved.
    deferred_.push_back({value.get<std::string>(), Path(), std::move(assign)});
}

size_t FieldReader::ResolveDeferred() {
    size_t failures = 0;
    for (Deferred& deferred : deferred_) {
        try {
            SceneObject* target = resolver_(deferred.reference);
            if (!target) {
                throw std::runtime_error("no object or template \"" + deferred.reference + "\"");
            }
            deferred.assign(target);
        } catch (const std::runtime_error& error) {
            // One bad reference does not stop the rest; its assign is not called when the resolver
            // finds nothing.
            Log::Error(DataError(file_, deferred.path, error.what()).what());
            ++failures;
        }
    }
    deferred_.clear();
    return failures;
}

} // namespace Engine
