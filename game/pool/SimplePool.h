#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Game {

// Makes copies of templates and takes them back for reuse: a returned copy is switched off and handed out
// again by the next spawn of the same template. The pools outlive scene loads; copies die with their scene
// and are skipped then.
class SimplePool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    struct Pool {
        int nextId = 1;
        std::vector<Engine::Handle<Engine::SceneObject>> inactive;
        Engine::Handle<const Engine::SceneObject> templateObject;
    };

    // Added to every copy the pool makes, so a despawn knows where the copy goes back to.
    class PoolMember : public Engine::Component {
    public:
        Pool* myPool = nullptr;
    };

    SimplePool() = delete;

    // A copy of the template, active, at pos turned by rot degrees; empty when there is no template.
    static Engine::SceneObject* Spawn(const Engine::SceneObject* templateObject, Engine::Vector2 pos,
                                      float rot);
    // Switches a pooled copy off for reuse; anything the pool did not make is removed instead.
    static void Despawn(Engine::SceneObject* obj);
    static void Init(const Engine::SceneObject* templateObject, int qty);

private:
    static Pool& PoolOf(const Engine::SceneObject& templateObject);
    static Engine::SceneObject* TakeInactive(Pool& pool);
    static Engine::SceneObject* MakeCopy(Pool& pool);

    static std::map<const Engine::SceneObject*, std::unique_ptr<Pool>> pools;
};

} // namespace Game
