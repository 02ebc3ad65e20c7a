/*
 * Loads each template once and answers later requests from a map of plain pointers, while store_
 * owns the objects. Loading goes through a SceneLoader that calls back into Get for nested
 * templates, so Get can be running several times at once.
 */
#include "engine/data/TemplateStore.h"

#include "engine/core/SceneObject.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"

namespace Engine {

SceneObject* TemplateStore::Get(const std::string& name) {
    if (auto found = loaded_.find(name); found != loaded_.end()) {
        return found->second;
    }
    // If A uses B and B uses A, the inner request for A stops here instead of recursing forever.
    if (loading_.contains(name)) {
        Log::Error("Template \"" + name + "\" contains itself");
        return nullptr;
    }
    loading_.insert(name);
    SceneObject* loadedTemplate = Load(name);
    loading_.erase(name);
    // Null is stored too, so a broken template is not read again until Clear.
    loaded_[name] = loadedTemplate;
    return loadedTemplate;
}

SceneObject* TemplateStore::Load(const std::string& name) {
    if (!AssetPaths::IsSafeName(name)) {
        Log::Error("Template name \"" + name + "\" is not allowed");
        return nullptr;
    }
    try {
        SceneLoader loader(*this);
        std::vector<std::unique_ptr<SceneObject>> objects =
            loader.LoadTemplateFile(AssetPaths::Template(name));
        SceneObject* root = objects.front().get();
        store_.AddAll(std::move(objects));
        return root;
    } catch (const DataError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

void TemplateStore::Clear() {
    // The map points into the store, so both are emptied together.
    loaded_.clear();
    store_.TakeAll();
}

} // namespace Engine
