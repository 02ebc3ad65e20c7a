#include "game/pool/SimplePool.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/pool/PoolReport.h"

#include <algorithm>
#include <string>

namespace Game {

std::map<const Engine::SceneObject*, std::unique_ptr<SimplePool::Pool>> SimplePool::pools;

void SimplePool::Init(const Engine::SceneObject* templateObject, int qty) {
    if (!templateObject) {
        return;
    }
    Pool& pool = PoolOf(*templateObject);
    // Only makes room in the list; no copies are made ahead. A negative qty is raised to 0, as the
    // cast to size_t would turn it into a huge size.
    pool.inactive.reserve(static_cast<size_t>(std::max(qty, 0)));
}

SimplePool::Pool& SimplePool::PoolOf(const Engine::SceneObject& templateObject) {
    std::unique_ptr<Pool>& pool = pools[&templateObject];
    if (!pool) {
        pool = std::make_unique<Pool>();
    }
    // A template that is gone (a new run, a removed scene object) may leave its address to a new one: the old
    // pool's copies and numbering belong to the old template. The pool itself stays, as copies point to it.
    // The pool is found by the template's address, so only its handle can tell an old template from a new
    // one.
    if (!pool->templateObject) {
        pool->nextId = 1;
        pool->inactive.clear();
        pool->templateObject = &templateObject;
    }
    return *pool;
}

Engine::SceneObject* SimplePool::Spawn(const Engine::SceneObject* templateObject, Engine::Vector2 pos,
                                       float rot) {
    if (!templateObject) {
        Engine::Log::Error("SimplePool: nothing to spawn (the template is missing)");
        return nullptr;
    }
    Init(templateObject, DEFAULT_POOL_SIZE);
    Pool& pool = PoolOf(*templateObject);
    Engine::SceneObject* obj = TakeInactive(pool);
    // Counted before MakeCopy fills obj: at this point a non-null obj means a reused copy.
    PoolReport::CountSpawn(obj != nullptr);
    if (!obj) {
        obj = MakeCopy(pool);
    }
    // The pose is set first, so the copy is already in place when it is switched on.
    obj->SetWorldPose({pos, rot});
    obj->SetActive(true);
    return obj;
}

Engine::SceneObject* SimplePool::TakeInactive(Pool& pool) {
    // The copy returned last goes out first. Handles whose copy is gone are dropped on the way, so
    // they are met only once.
    while (!pool.inactive.empty()) {
        Engine::SceneObject* obj = pool.inactive.back().Get();
        pool.inactive.pop_back();
        if (obj) {
            return obj;
        }
    }
    return nullptr;
}

Engine::SceneObject* SimplePool::MakeCopy(Pool& pool) {
    Engine::SceneObject* obj = Engine::Runtime::Current().Instantiate(*pool.templateObject);
    obj->SetName(pool.templateObject->Name() + " (" + std::to_string(pool.nextId) + ")");
    ++pool.nextId;
    obj->AddComponent<PoolMember>()->myPool = &pool;
    return obj;
}

void SimplePool::Despawn(Engine::SceneObject* obj) {
    if (!obj) {
        return;
    }
    auto* member = obj->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        Engine::Log::Info("Object '" + obj->Name() + "' wasn't spawned from a pool. Destroying it instead.");
        if (Engine::Scene* scene = obj->GetScene()) {
            scene->Remove(obj);
        }
        return;
    }
    std::vector<Engine::Handle<Engine::SceneObject>>& inactive = member->myPool->inactive;
    // Returned twice, a copy would be handed out twice.
    if (std::find(inactive.begin(), inactive.end(), Engine::Handle<Engine::SceneObject>(obj)) ==
        inactive.end()) {
        inactive.emplace_back(obj);
    }
    obj->SetActive(false);
}

} // namespace Game
