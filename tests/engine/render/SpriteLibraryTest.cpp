#include "engine/render/SpriteLibrary.h"
#include "engine/platform/Log.h"
#include "tests/support/OffscreenPicture.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Sprite(float width) {
    return R"({"size": [)" + std::to_string(width) +
           R"(, 1], "shapes": [{"type": "box", "size": [1, 1], "fill": [255, 255, 255]}]})";
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A folder with a good file, a broken one and a name two files share: the plain name is the first file's,
// each file's own name reaches its sprite, and the broken file and an unknown name are logged.
class SpriteLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Log::Clear();
        Write(folder.Path() / "a.json", R"({"Dot": )" + Sprite(1) + "}");
        Write(folder.Path() / "b.json", R"({"Dot": )" + Sprite(2) + R"(, "Bar": )" + Sprite(3) + "}");
        Write(folder.Path() / "broken.json", "{ not json");
        ASSERT_NE(picture.renderer, nullptr);
    }

    TestSupport::TempFolder folder;
    TestSupport::OffscreenPicture picture{64, 64};
};

TEST_F(SpriteLibraryTest, FindsSpritesByNameAndLogsWhatItCannotRead) {
    Engine::SpriteLibrary library(*picture.renderer, folder.Path());
    const struct {
        const char* name;
        float width;
    } cases[] = {{"Dot", 1}, {"a/Dot", 1}, {"b/Dot", 2}, {"Bar", 3}, {"b/Bar", 3}};
    for (const auto& sprite : cases) {
        const Engine::ShapeDefinition* definition = library.Definition(sprite.name);
        ASSERT_NE(definition, nullptr) << sprite.name;
        EXPECT_EQ(definition->size.x, sprite.width) << sprite.name;
    }
    EXPECT_EQ(library.Definition("Missing"), nullptr);
    EXPECT_TRUE(Engine::Log::Contains("broken.json"));
    EXPECT_TRUE(Engine::Log::Contains("No sprite \"Missing\""));
}

} // namespace
