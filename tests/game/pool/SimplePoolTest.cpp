/*
 * Checks that the pool hands returned copies out again, numbers new ones, and copes with copies
 * and templates that have been destroyed. Each test spawns from a template, gives copies back with
 * Despawn and compares pointers and names to tell a reused copy from a new one.
 */
#include "game/pool/SimplePool.h"
#include "app/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/fighter/StickMan.h"
#include "tests/support/RuntimeFixture.h"

namespace PoolTests {

using Game::SimplePool;

// Copies of a real fighter template, made and taken back through the pool in a running scene.
class SimplePoolTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
        hero = runtime->Templates().Get("Hero0");
        // A fatal failure here keeps the test body from running, so no test spawns from a null
        // template.
        ASSERT_NE(hero, nullptr);
    }

    Engine::SceneObject* Spawn(Engine::Vector2 at = {}) { return SimplePool::Spawn(hero, at, 0.0f); }

    const Engine::SceneObject* hero = nullptr;
};

TEST_F(SimplePoolTest, NumbersNewCopiesAndHandsAReturnedOneOutAgain) {
    Engine::SceneObject* first = Spawn();
    Engine::SceneObject* second = Spawn();
    EXPECT_EQ(first->Name(), "Hero0 (1)");
    EXPECT_EQ(second->Name(), "Hero0 (2)");

    SimplePool::Despawn(first);
    EXPECT_FALSE(first->ActiveSelf());

    // The returned copy comes back as the same object with its old number, but active and at the
    // new place. The pool is then empty, so the next spawn is a new copy, and the numbering goes
    // on at 3.
    Engine::SceneObject* again = Spawn({4, 3});
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Name(), "Hero0 (1)");
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Position(), (Engine::Vector2{4, 3}));
    EXPECT_EQ(Spawn()->Name(), "Hero0 (3)");
}

TEST_F(SimplePoolTest, ACopyReturnedTwiceIsHandedOutOnce) {
    Engine::SceneObject* copy = Spawn();
    SimplePool::Despawn(copy);
    SimplePool::Despawn(copy);

    EXPECT_EQ(Spawn(), copy);
    // Had the second return been stored as well, two callers would now hold the same object.
    EXPECT_NE(Spawn(), copy);
}

TEST_F(SimplePoolTest, SkipsCopiesThatDiedWithTheirScene) {
    Engine::SceneObject* copy = Spawn();
    SimplePool::Despawn(copy);
    // Destroys the waiting copy while the pool still remembers it. The next spawn must pass over
    // it, and the count goes on, so the new copy is number 2.
    GetScene().ClearForLoad();

    Engine::SceneObject* fresh = Spawn();
    EXPECT_EQ(fresh->Name(), "Hero0 (2)");
    EXPECT_TRUE(fresh->ActiveSelf());
}

TEST_F(SimplePoolTest, ANewTemplateWhereAGoneOneLivedGetsAFreshPool) {
    Engine::SceneObject* gone = GetScene().CreateObject("Crate");
    // Kept only for comparing; the object behind it is soon gone, so it must not be dereferenced.
    const Engine::SceneObject* address = gone;
    // Leaves one returned copy in the first template's pool, which a pool found by address alone
    // would hand out for the new template.
    SimplePool::Despawn(SimplePool::Spawn(gone, {}, 0.0f));
    GetScene().Remove(gone);
    RunFrames(1);
    // The allocator decides whether a new object takes the old one's place; a sanitizer's never does.
    Engine::SceneObject* reborn = nullptr;
    // The objects made stay in the scene, so each try gets a different address, and the loop ends
    // at the first match or after 64.
    for (int i = 0; i < 64 && !reborn; ++i) {
        Engine::SceneObject* made = GetScene().CreateObject("Barrel");
        reborn = made == address ? made : nullptr;
    }
    if (!reborn) {
        GTEST_SKIP() << "no object was made at the removed template's address";
    }
    Engine::SceneObject* copy = SimplePool::Spawn(reborn, {}, 0.0f);
    EXPECT_EQ(copy->Name(), "Barrel (1)") << "not the old template's copy, nor its numbering";
}

TEST_F(SimplePoolTest, AFighterDespawnsItselfIntoThePool) {
    Engine::SceneObject* fighter = Spawn();
    RunFrames(1);

    fighter->GetComponent<Game::StickMan>()->Despawn();

    EXPECT_FALSE(fighter->ActiveSelf());
    // Getting the same object back shows that the fighter went into the pool and was not
    // destroyed.
    EXPECT_EQ(Spawn(), fighter);
}

TEST_F(SimplePoolTest, DestroysWhatItDidNotMake) {
    Engine::SceneObject* stray = GetScene().CreateObject("Stray");

    SimplePool::Despawn(stray);
    // The stray is looked up only after a frame, which gives its removal time to take effect.
    RunFrames(1);

    EXPECT_TRUE(Engine::Log::Contains("Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
    EXPECT_EQ(GetScene().FindObject("Stray"), nullptr);
}

} // namespace PoolTests
