/*
 * Writes small level files into a temporary asset folder, asks GUI::LevelPicture for a sketch of
 * each and checks the sketch's frame, its shapes and what drawing it adds to a scene object. The
 * fixture points the global asset root at that folder for one test and puts the old root back
 * afterwards. Level text goes through Write before Of is asked for the level by name, and the
 * sketch that comes back is then handed to DrawnParts.
 */
#include "gui/menu/LevelPicture.h"
#include "app/Layers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetPaths.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using GUI::LevelPicture::Sketch;

// The position is the middle of the box, so an edge lies half a size away: a floor at y -7 with
// height 6 reaches from -10 to -4. The wall flag adds the tag that the room test uses and the open
// level leaves out.
nlohmann::json Box(const std::string& name, float x, float y, float width, float height, bool wall = true) {
    nlohmann::json object = {{"name", name},
                             {"position", {x, y}},
                             {"components",
                              {{{"type", "SpriteRenderer"},
                                {"sprite", "Square"},
                                {"size", {width, height}},
                                {"color", "#59606E"}}}}};
    if (wall) {
        object["tag"] = "Wall";
    }
    return object;
}

// Level files of its own beside the game's templates and sprites, which the pictures borrow.
class LevelPictureTest : public TestSupport::RuntimeFixture {
protected:
    // The base fixture is set up while the root still points at the game's own assets, and only
    // then is the root moved to the temporary folder.
    void SetUp() override {
        App::WireLayers(Engine::ComponentRegistry::Global());
        RuntimeFixture::SetUp();
        std::filesystem::create_directories(assets_.Path() / "scenes");
        // Links rather than copies: the room level names templates such as Hero0, which must be
        // found under the new root.
        for (const char* shared : {"templates", "sprites"}) {
            std::filesystem::create_directory_symlink(savedRoot_ / shared, assets_.Path() / shared);
        }
        Engine::AssetPaths::SetRoot(assets_.Path());
    }
    void TearDown() override {
        // The root is global, so it has to go back before the next test, whose fixture reads it as
        // its own saved root.
        Engine::AssetPaths::SetRoot(savedRoot_);
        RuntimeFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(assets_.Path() / "scenes" / (name + ".json")) << text;
    }
    // Each call makes a new frame object, so the child count is the number of parts that this one
    // drawing added.
    size_t DrawnParts(const Sketch& sketch) {
        Engine::SceneObject* frame = GetScene().CreateObject("Picture");
        frame->AddComponent<Engine::RectTransform>()->sizeDelta = {184.0f, 98.0f};
        GUI::LevelPicture::Draw(*frame, sketch);
        return frame->Children().size();
    }

    // Initialised when the fixture is constructed, so it holds the root from before SetUp changes
    // it.
    std::filesystem::path savedRoot_ = Engine::AssetPaths::Root();
    TestSupport::TempFolder assets_;
};

// A room of thick walls frames its inside (with a little of each wall); a platform inside and a fighter stay
// in the picture, the background and the camera do not; and a picture drawn again replaces the last one.
TEST_F(LevelPictureTest, ARoomIsFramedInsideItsWallsWithItsPlatformsAndFighters) {
    const nlohmann::json scene = {
        {"objects",
         {{{"name", "Background"},
           {"components",
            {{{"type", "SpriteRenderer"}, {"sprite", "ArenaDark"}, {"size", {80, 45}}},
             {{"type", "BackgroundManager"}}}}},
          {{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}},
          Box("Floor", 0, -7, 32, 6),
          Box("Ceiling", 0, 10.5f, 32, 1),
          Box("LeftWall", -15.5f, 1, 1, 17),
          Box("RightWall", 15.5f, 1, 1, 17),
          Box("UpperFloor", 8, 2.7f, 10, 0.6f),
          {{"template", "Hero0"}, {"name", "Hero0"}, {"position", {-3, -2.4}}},
          {{"template", "SoundManager"}}}}};
    Write("Room", scene.dump());
    const Sketch& sketch = GUI::LevelPicture::Of("Room");
    // The left wall is centred at -15.5 and 1 wide, so its inner face is at -15, and the frame
    // shows 0.8 of the wall beyond it.
    EXPECT_NEAR(sketch.low.x, -15.0f - 0.8f, 1e-4f);
    EXPECT_NEAR(sketch.high.x, 15.0f + 0.8f, 1e-4f);
    // The floor's top is -7 + 3 = -4 and the ceiling's underside is 10.5 - 0.5 = 10. UpperFloor
    // carries the Wall tag too, yet it must not narrow the frame.
    EXPECT_NEAR(sketch.low.y, -4.0f - 0.8f, 1e-4f);
    EXPECT_NEAR(sketch.high.y, 10.0f + 0.8f, 1e-4f);
    // Five walls and platforms, then the fighter's body and head.
    ASSERT_EQ(sketch.shapes.size(), 7u);
    EXPECT_EQ(sketch.shapes.back().sprite, "Circle");
    EXPECT_GT(sketch.shapes.back().centre.y, -2.4f);
    EXPECT_EQ(DrawnParts(sketch), 7u);
    EXPECT_TRUE(GUI::LevelPicture::IsCached("Room"));
}

TEST_F(LevelPictureTest, AnOpenLevelIsFramedByWhatItHoldsAndABrokenOneGetsNoPictureAndALogLine) {
    // Without walls the frame is the union of the boxes with no margin. The ledge covers x -4 to 0
    // and y -0.5 to 0.5, the block x 4 to 6 and y 2 to 4, which gives -4 to 6 by -0.5 to 4.
    Write("Open",
          nlohmann::json{{"objects", {Box("Ledge", -2, 0, 4, 1, false), Box("Block", 5, 3, 2, 2, false)}}}
              .dump());
    const Sketch& open = GUI::LevelPicture::Of("Open");
    EXPECT_FLOAT_EQ(open.low.x, -4.0f);
    EXPECT_FLOAT_EQ(open.high.x, 6.0f);
    EXPECT_FLOAT_EQ(open.low.y, -0.5f);
    EXPECT_FLOAT_EQ(open.high.y, 4.0f);

    // Two ways to fail: a file cut off in the middle of its JSON, and a name for which no file is
    // written.
    for (const std::string& broken : {std::string("Broken"), std::string("Missing")}) {
        if (broken == "Broken") {
            Write(broken, "{\"objects\": [ {\"name\": ");
        }
        // Cleared in each round, so the single warning counted below belongs to this level and not
        // to the one before.
        Engine::Log::Clear();
        const Sketch& sketch = GUI::LevelPicture::Of(broken);
        EXPECT_TRUE(sketch.shapes.empty()) << broken;
        EXPECT_EQ(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 1u) << broken;
        EXPECT_EQ(DrawnParts(sketch), 0u) << broken;
    }
}

} // namespace
