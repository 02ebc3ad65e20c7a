/*
 * Loads a saw and a barrel from their templates into a real runtime, runs half a second, and
 * checks that nothing was logged at warning level or above and that the saw moved and spun.
 */
#include "tests/support/RuntimeFixture.h"

#include "app/Layers.h"
#include "engine/physics/RigidBody.h"
#include "game/hazards/CircularSaw.h"
#include "game/hazards/Explosive.h"

namespace {

// The shipped saw and barrel, placed as a level places them, run without a word in the log.
TEST(HazardTemplates, ASawAndABarrelFromTheTemplatesRunCleanly) {
    // Declared before the runtime so that it is destroyed after it; the runtime is given this
    // folder's path.
    TestSupport::TempFolder prefs;
    Engine::Runtime runtime(Engine::RuntimeOptions{prefs.Path(), 1});
    App::WireLayers(Engine::ComponentRegistry::Global());
    // Cleared after the wiring, so that only loading and running the scene count towards the
    // check.
    Engine::Log::Clear();
    const nlohmann::json saw = {
        {"template", "Saw"},
        {"position", {-3, 0}},
        {"components", {{{"type", "CircularSaw"}, {"endPosition", {3, 0}}, {"selfActive", true}}}}};
    const nlohmann::json barrel = {{"template", "Barrel"}, {"position", {0, 3}}};
    Engine::SceneLoader loader(runtime.Templates());
    runtime.GetScene().Adopt(loader.BuildScene({{"objects", {saw, barrel}}}, "hazards.json"));
    for (int frame = 0; frame < 25; ++frame) {
        runtime.Frame(0.02f);
    }
    EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 0u)
        << Engine::Log::FormattedLines().front();
    const auto* sawBody = runtime.GetScene().FindObject("Saw")->GetComponent<Engine::RigidBody>();
    // From x = -3 the saw must have covered more than 2 units in 25 * 0.02 = 0.5 s.
    EXPECT_GT(sawBody->Position().x, -1.0f);
    EXPECT_LT(sawBody->Rotation(), 0.0f);
    EXPECT_NE(runtime.GetScene().FindObject("Barrel")->GetComponent<Game::Explosive>(), nullptr);
}

} // namespace
