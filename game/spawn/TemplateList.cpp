/*
 * Looks up spawn templates by index and turns a failed lookup into a log line and a null result.
 * TemplateAt builds that line with DescribeSpawner, so callers must check for null but need not
 * log it again.
 */
#include "game/spawn/TemplateList.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace Game {

std::string DescribeSpawner(const Engine::Component& owner) {
    const std::string& scene = Engine::Runtime::Current().Scenes().ActiveSceneName();
    const std::string where = owner.Type().Name() + " on \"" + owner.Object().Name() + "\"";
    // The scene part is left off when the active scene has no name.
    return scene.empty() ? where : where + " in scene \"" + scene + "\"";
}

const Engine::SceneObject* TemplateAt(const TemplateList& list, int index, const Engine::Component& owner,
                                      const std::string& listName) {
    // The sign is tested before the cast, since -1 as size_t would become a huge index.
    const bool inRange = index >= 0 && static_cast<size_t>(index) < list.size();
    // An entry whose handle gives null ends in the same error as an index out of range.
    const Engine::SceneObject* found = inRange ? list[static_cast<size_t>(index)].Get() : nullptr;
    if (!found) {
        Engine::Log::Error(DescribeSpawner(owner) + ": " + listName + " has no template at " +
                           std::to_string(index) + "; nothing is placed");
    }
    return found;
}

} // namespace Game
