/*
 * Swaps one scene for another, chosen by name or by place in the build list. A request only
 * records a name; the swap happens when the pending load is applied, so running code does not lose
 * its scene midway. The swap builds the new objects first, then empties the scene, runs the hooks,
 * hands the objects over and notifies the kept components.
 */
#include "engine/data/SceneManager.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Log.h"

namespace Engine {

SceneManager::SceneManager(Scene& scene, TemplateStore& templates) : scene_(scene), templates_(templates) {}

bool SceneManager::ReadBuildList() {
    const std::filesystem::path file = AssetPaths::BuildList();
    try {
        const nlohmann::json document = ReadJsonFile(file);
        if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
            throw DataError(DisplayName(file), "/scenes", "expected an array of scene names");
        }
        // Collected aside, so a bad entry halfway leaves the previous list in place.
        std::vector<std::string> scenes;
        for (size_t i = 0; i < document["scenes"].size(); ++i) {
            if (!document["scenes"][i].is_string()) {
                throw DataError(DisplayName(file), "/scenes/" + std::to_string(i), "expected a scene name");
            }
            scenes.push_back(document["scenes"][i].get<std::string>());
        }
        buildList_ = std::move(scenes);
        return true;
    } catch (const DataError& error) {
        Log::Error(error.what());
        return false;
    }
}

// A name listed twice gives its first index.
int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    // A later request replaces one not yet applied.
    pending_ = name;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("No scene at build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildList_[static_cast<size_t>(buildIndex)];
}

void SceneManager::ApplyPendingLoad() {
    if (pending_) {
        // Copied and cleared before loading, so a request made while the new scene comes in stays
        // pending for the next call instead of being wiped.
        const std::string name = *pending_;
        pending_.reset();
        LoadNow(name);
    }
}

bool SceneManager::LoadNow(const std::string& name) {
    if (!AssetPaths::IsSafeName(name)) {
        Log::Error("Scene name \"" + name + "\" is not allowed");
        return false;
    }
    std::vector<std::unique_ptr<SceneObject>> objects;
    // Reading and building come before ClearForLoad, so a DataError returns with the current scene
    // untouched.
    try {
        SceneLoader loader(templates_);
        objects = loader.LoadSceneFile(AssetPaths::Scene(name));
    } catch (const DataError& error) {
        Log::Error(std::string(error.what()) + "; scene \"" + name + "\" not loaded");
        return false;
    }
    if (objects.empty()) {
        Log::Info("Scene \"" + name + "\" has no objects yet");
    }
    scene_.ClearForLoad();
    if (onCleared) {
        onCleared();
    }
    if (onEmptied) {
        onEmptied(name);
    }
    // Taken between clearing and adopting, so the list holds components that outlived the old
    // scene and none of the new one.
    const std::vector<Handle<Component>> kept = scene_.KeptComponents();
    // Set before Adopt, so code that runs as the objects come in sees the new scene as active.
    activeName_ = name;
    activeIndex_ = BuildIndexOf(name);
    ++loads_;
    scene_.Adopt(std::move(objects));
    scene_.NotifySceneLoaded(kept, activeIndex_);
    if (Runtime::HasCurrent()) {
        Runtime& runtime = Runtime::Current();
        // The first load finds a null section, which push_back turns into an array.
        runtime.GetReport().Section("scenes").push_back(
            {{"name", name}, {"buildIndex", activeIndex_}, {"realTime", runtime.GetTime().realTime}});
    }
    return true;
}

} // namespace Engine
