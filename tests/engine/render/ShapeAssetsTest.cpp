#include "engine/render/ShapeDefinition.h"
#include "engine/render/ShapeRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Engine {
namespace {

std::vector<std::filesystem::path> SpriteFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(RB_ASSET_DIR) / "sprites")) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(ShapeAssetsTest, EverySpriteParsesAndDrawsSomething) {
    const std::vector<std::filesystem::path> files = SpriteFiles();
    ASSERT_FALSE(files.empty());
    ShapeRasterizer rasterizer;
    for (const std::filesystem::path& path : files) {
        const ShapeDefinitionFile file = LoadShapeDefinitionFile(path.string());
        EXPECT_TRUE(file.errors.empty()) << testing::PrintToString(file.errors);
        EXPECT_FALSE(file.definitions.empty()) << path;
        for (const ShapeDefinition& definition : file.definitions) {
            const Image image = rasterizer.Render(definition, 48.0f);
            bool drawn = false;
            for (size_t i = 3; i < image.pixels.size() && !drawn; i += 4) {
                drawn = image.pixels[i] > 0;
            }
            EXPECT_TRUE(drawn) << path << ": " << definition.name;
        }
    }
}

TEST(ShapeAssetsTest, StarterSetIsPresent) {
    const ShapeDefinitionFile file =
        LoadShapeDefinitionFile((std::filesystem::path(RB_ASSET_DIR) / "sprites" / "shapes.json").string());
    for (const char* name : {"Circle", "Square", "RoundedBox", "HeadRound", "HeadSquare", "SoftDot", "Spark",
                             "BloodDrop", "Panel", "Button", "JoystickBase", "JoystickStick", "Spike",
                             "SpikeStrip", "Saw", "Barrel", "Glow"}) {
        EXPECT_NE(file.Find(name), nullptr) << name;
    }
}

} // namespace
} // namespace Engine
