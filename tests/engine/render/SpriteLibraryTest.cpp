/*
 * Writes sprite files into a temporary folder and checks which definitions a SpriteLibrary finds
 * there and which problems it logs. The same checks run with and without a ReadAhead call before
 * the library is built, since reading early must not change the outcome. A further test puts a
 * library of another folder between the two steps.
 */
#include "engine/render/SpriteLibrary.h"
#include "engine/platform/Log.h"
#include "tests/support/OffscreenPicture.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The box is the same in each sprite; only the width differs, so size.x tells which file a
// definition came from.
std::string Sprite(float width) {
    return R"({"size": [)" + std::to_string(width) +
           R"(, 1], "shapes": [{"type": "box", "size": [1, 1], "fill": [255, 255, 255]}]})";
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // library reads the file.
    std::ofstream(file) << text;
}

// A folder with a good file, a broken one and a name two files share; whether its files were read ahead on
// a worker or by the library itself, the same sprites come out and the same problems are logged.
class SpriteFolderTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        Write(folder.Path() / "a.json", R"({"Dot": )" + Sprite(1) + "}");
        Write(folder.Path() / "b.json", R"({"Dot": )" + Sprite(2) + R"(, "Bar": )" + Sprite(3) + "}");
        Write(folder.Path() / "broken.json", "{ not json");
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences a
        // null renderer. The picture still owns it.
        ASSERT_NE(picture.renderer, nullptr);
        renderer = picture.renderer.get();
    }

    TestSupport::TempFolder folder;
    TestSupport::OffscreenPicture picture{64, 64};
    Engine::SdlRenderer* renderer = nullptr;
};

class SpriteLibraryTest : public SpriteFolderTest, public testing::WithParamInterface<bool> {};

TEST_P(SpriteLibraryTest, ReadAheadOrNotTheSameSpritesAndProblems) {
    if (GetParam()) {
        Engine::SpriteLibrary::ReadAhead(folder.Path());
    }
    Engine::SpriteLibrary library(*renderer, folder.Path());
    const struct {
        const char* name;
        float width;
    } cases[] = {{"Dot", 1}, {"a/Dot", 1}, {"b/Dot", 2}, {"Bar", 3}, {"b/Bar", 3}};
    // The plain name "Dot" has to give the sprite of a.json, width 1, while the file name in front
    // reaches the one in b.json that it hides.
    for (const auto& sprite : cases) {
        const Engine::ShapeDefinition* definition = library.Definition(sprite.name);
        ASSERT_NE(definition, nullptr) << sprite.name;
        EXPECT_EQ(definition->size.x, sprite.width) << sprite.name;
    }
    EXPECT_EQ(library.Definition("Missing"), nullptr);
    EXPECT_TRUE(Engine::Log::Contains("broken.json"));
    EXPECT_TRUE(Engine::Log::Contains("No sprite \"Missing\""));
}

INSTANTIATE_TEST_SUITE_P(Both, SpriteLibraryTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "ReadAhead" : "ReadByTheLibrary";
                         });

// A library of another folder leaves the read-ahead to the library it was meant for.
TEST_F(SpriteFolderTest, ReadAheadGoesToItsOwnFolder) {
    TestSupport::TempFolder other;
    Write(other.Path() / "c.json", R"({"Ring": )" + Sprite(4) + "}");
    Engine::SpriteLibrary::ReadAhead(folder.Path());
    // Built after the read-ahead and before the library it belongs to; a mix-up would show as
    // "Dot" found here or "Bar" missing below.
    Engine::SpriteLibrary otherLibrary(*renderer, other.Path());
    EXPECT_NE(otherLibrary.Definition("Ring"), nullptr);
    EXPECT_EQ(otherLibrary.Definition("Dot"), nullptr);

    Engine::SpriteLibrary library(*renderer, folder.Path());
    EXPECT_NE(library.Definition("Bar"), nullptr);
    EXPECT_EQ(library.Definition("Ring"), nullptr);
}

} // namespace
