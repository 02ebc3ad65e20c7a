#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Scene;
class TemplateStore;

// The build list of scenes and the loading of one of them. A load asked for during a frame
// happens after that frame; a scene that fails to load leaves the current one running.
class SceneManager {
public:
    SceneManager(Scene& scene, TemplateStore& templates);

    // Reads assets/scenes/build.json: { "scenes": [ "Splash", "MainMenu", ... ] }.
    bool ReadBuildList();
    void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int SceneCount() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(const std::string& name) const;

    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    bool HasPendingLoad() const { return pending_.has_value(); }
    // Called by the runtime at the end of the frame.
    void ApplyPendingLoad();
    // Loads at once; only for the start of a run, before the first frame.
    bool LoadNow(const std::string& name);

    // -1 for a scene outside the build list (a demo) or none.
    int ActiveSceneIndex() const { return activeIndex_; }
    const std::string& ActiveSceneName() const { return activeName_; }
    // Grows with every scene that loads, the same one again included: what belongs to a scene can tell
    // that its scene has gone.
    uint64_t Loads() const { return loads_; }

    // Called on every load once the last scene is gone: the runtime starts its physics world afresh here.
    std::function<void()> onCleared;
    // Called on every load once the last scene is gone and before anything of the new one exists, with the
    // new scene's name: the one moment at which a world stands empty and a fight can be taken up or set back.
    std::function<void(const std::string& name)> onEmptied;

private:
    Scene& scene_;
    TemplateStore& templates_;
    std::vector<std::string> buildList_;
    std::optional<std::string> pending_;
    std::string activeName_;
    int activeIndex_ = -1;
    uint64_t loads_ = 0;
};

} // namespace Engine
