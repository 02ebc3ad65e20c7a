/*
 * Checks that one stored style number decides the text colours, backdrop picture and wall colours
 * of a scene as it starts. The scene tests share one path: wire the components, write
 * backgroundStyle into the shared GameData, load scene JSON, run a frame, then read the renderers
 * and texts. The style has to be written before the load, since the tests cover what a scene
 * starts with and not a later change. The wall colours are also compared directly through
 * ArenaTheme::WallsOf, without a scene.
 */
#include "app/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIText.h"
#include "game/progress/GameData.h"
#include "game/style/ArenaTheme.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// One style number with the text colour and backdrop picture expected for it.
struct StyleCase {
    int backgroundStyle;
    Engine::Color text;
    const char* background;
};

// Builds a scene object from its name and component list; despite the name it also serves for the
// counter and timer parents.
nlohmann::json Text(const std::string& name, const nlohmann::json& components,
                    const nlohmann::json& children = {}) {
    nlohmann::json object = {{"name", name}, {"components", components}};
    // An omitted argument arrives as a null value, and the object then gets no "children" key at
    // all.
    if (!children.is_null()) {
        object["children"] = children;
    }
    return object;
}

// A backdrop with two pictures for three styles, a coloured label, the countdown and the timer with its
// label.
nlohmann::json StyledScene() {
    const nlohmann::json rect = {{"type", "RectTransform"}};
    const nlohmann::json text = {{"type", "UIText"}};
    // json::array makes the single child a list for certain; plain braces around one json value
    // may be read as a copy of that value.
    const nlohmann::json counter =
        Text("Counter", {rect, {{"type", "Counter"}}}, nlohmann::json::array({Text("Text", {rect, text})}));
    const nlohmann::json timer =
        Text("Timer", {rect, {{"type", "Timer"}}}, nlohmann::json::array({Text("Text", {rect, text})}));
    return {{"objects",
             {{{"name", "Backdrop"},
               {"components",
                {{{"type", "SpriteRenderer"}},
                 {{"type", "BackgroundManager"}, {"Backgrounds", {"DarkBackdrop", "LightBackdrop"}}}}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}, rect}},
               {"children",
                {Text("Label", {rect, text, {{"type", "TextColor"}}}), counter,
                 Text("TimerLabel", {rect, text}, nlohmann::json::array({timer}))}}}}}};
}

// RuntimeFixture is already a gtest test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StyleTest : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleTest, TextsAndBackdropFollowTheStyleTheSceneStartsWith) {
    App::WireLayers(Engine::ComponentRegistry::Global());
    Game::GameData::Instance()->backgroundStyle = GetParam().backgroundStyle;
    Load(StyledScene());
    RunFrames(1);
    Engine::SceneObject& canvas = *GetScene().FindObject("Canvas");
    // The four texts sit at different depths: one object carries its own text, two have it in a
    // "Text" child, and the timer hangs below another text.
    for (const char* path : {"Label", "Counter/Text", "TimerLabel", "TimerLabel/Timer/Text"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(canvas.FindChild(path)->GetComponent<Engine::UIText>()->color, GetParam().text);
    }
    EXPECT_EQ(GetScene().FindObject("Backdrop")->GetComponent<Engine::SpriteRenderer>()->sprite,
              GetParam().background);
}

constexpr Engine::Color White{1, 1, 1, 1};
constexpr Engine::Color Black{0, 0, 0, 1};

// Style 2 has no third picture and is expected to show the first again, as 2 % 2 = 0 would pick,
// while its text stays black as in style 1.
INSTANTIATE_TEST_SUITE_P(Styles, StyleTest,
                         ::testing::Values(StyleCase{0, White, "DarkBackdrop"},
                                           StyleCase{1, Black, "LightBackdrop"},
                                           StyleCase{2, Black, "DarkBackdrop"}),
                         [](const auto& each) {
                             return "Style" + std::to_string(each.param.backgroundStyle) +
                                    each.param.background;
                         });

} // namespace

namespace {

// A theme and style with the backdrop picture expected for the pair.
struct ThemeCase {
    const char* theme;
    int backgroundStyle;
    const char* backdrop;
};

// A themed backdrop, a floor, a ledge of rounded boxes and the ceiling, all in the legacy grey.
nlohmann::json ThemedScene(const std::string& theme) {
    // The collider and the picture share one size, and the colour is the grey that the test later
    // expects to be gone.
    const auto wall = [](const char* name, float y, float width, float height) {
        return nlohmann::json{{"name", name},
                              {"tag", "Wall"},
                              {"position", {0, y}},
                              {"components",
                               {{{"type", "BoxCollider"}, {"size", {width, height}}},
                                {{"type", "SpriteRenderer"},
                                 {"sprite", "Square"},
                                 {"size", {width, height}},
                                 {"color", "#59606E"}}}}};
    };
    // The backdrop starts with an explicit size and its own picture, so a test can tell whether
    // the theme replaced both or left them alone.
    return {{"objects",
             {{{"name", "Backdrop"},
               {"components",
                {{{"type", "SpriteRenderer"}, {"size", {80, 45}}},
                 {{"type", "BackgroundManager"}, {"Backgrounds", {"ArenaDark"}}, {"theme", theme}}}}},
              wall("Floor", -7, 32, 6),
              wall("Ledge", 1, 5, 0.6f),
              wall("Ceiling", 10.5f, 32, 1)}}};
}

class ThemeTest : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<ThemeCase> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }

    // Looks the wall up on each call and returns its current colour; the wall must exist and have
    // a SpriteRenderer.
    Engine::Color FaceOf(const char* wall) {
        return GetScene().FindObject(wall)->GetComponent<Engine::SpriteRenderer>()->color;
    }
};

// The theme picks the backdrop for the style at its own size (an unknown theme says so and shows the
// default one), and the walls leave the legacy grey for the theme's colours, with a rim on every surface a
// fighter stands on but not on the ceiling's outer side.
TEST_P(ThemeTest, TheBackdropAndWallsFollowThemeAndStyle) {
    Game::GameData::Instance()->backgroundStyle = GetParam().backgroundStyle;
    Load(ThemedScene(GetParam().theme));
    RunFrames(1);
    const auto* backdrop = GetScene().FindObject("Backdrop")->GetComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(backdrop->sprite, GetParam().backdrop);
    // The scene gave the backdrop 80 by 45; a themed picture must have that cleared to zero.
    EXPECT_EQ(backdrop->size, Engine::Vector2{});
    // Comparing two truth values checks both directions: "Moon" must log the message, and the
    // other themes must not.
    EXPECT_EQ(Engine::Log::Contains("Unknown theme"), std::string(GetParam().theme) == "Moon");
    // The same "#59606E" as in the scene data, as fractions: 0x59 is 89, so red is 89 / 255, about
    // 0.349.
    constexpr Engine::Color LegacyGrey{0x59 / 255.0f, 0x60 / 255.0f, 0x6E / 255.0f, 1.0f};
    for (const char* wall : {"Floor", "Ledge", "Ceiling"}) {
        EXPECT_NE(FaceOf(wall), LegacyGrey) << wall;
    }
    EXPECT_EQ(FaceOf("Floor"), FaceOf("Ceiling"));
    for (const char* wall : {"Floor", "Ledge"}) {
        // The rim is a child object of its own, so it can differ in colour from the face. The
        // ASSERT ends the test before a missing rim is dereferenced.
        const Engine::SceneObject* rim = GetScene().FindObject(wall)->FindChild("Rim");
        ASSERT_TRUE(rim) << wall;
        EXPECT_NE(rim->GetComponent<Engine::SpriteRenderer>()->color, FaceOf(wall)) << wall;
    }
    EXPECT_FALSE(GetScene().FindObject("Ceiling")->FindChild("Rim"));
}

// "Moon" is the unknown theme: in style 2 it must show the Mountains backdrop for that style, not
// the picture listed in the scene.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest,
                         ::testing::Values(ThemeCase{"City", 1, "BackdropCityWhite"},
                                           ThemeCase{"Cave", 0, "BackdropCaveDark"},
                                           ThemeCase{"Factory", 2, "BackdropFactoryColor"},
                                           ThemeCase{"Moon", 2, "BackdropMountainsColor"}),
                         [](const auto& each) {
                             return std::string(each.param.theme) +
                                    std::to_string(each.param.backgroundStyle);
                         });

// Each theme in each style paints its walls its own way, so no two of the twelve looks are the same.
TEST(ThemeLooks, EveryThemeAndStyleHasItsOwnWalls) {
    std::vector<Engine::Color> faces;
    for (const char* theme : {"Mountains", "City", "Cave", "Factory"}) {
        for (int style = 0; style < 3; ++style) {
            const Engine::Color face = Game::ArenaTheme::WallsOf(theme, style).face;
            // Counted before the face is added, so a look is compared with the earlier ones and
            // not with itself. Over 4 themes and 3 styles this covers each pair once.
            EXPECT_EQ(std::count(faces.begin(), faces.end(), face), 0) << theme << " " << style;
            faces.push_back(face);
        }
    }
    EXPECT_EQ(Game::ArenaTheme::WallsOf("", 0).face, Game::ArenaTheme::WallsOf("Mountains", 0).face);
}

// A level without a theme keeps its own pictures, and its walls take the default theme.
TEST(ThemeLooks, ALevelWithoutAThemeKeepsItsPictures) {
    // Declared before the runtime, so that it is destroyed after it and the preference folder
    // outlasts its user.
    TestSupport::TempFolder prefs;
    Engine::Runtime runtime({prefs.Path(), 1});
    App::WireLayers(Engine::ComponentRegistry::Global());
    Game::GameData::Instance()->backgroundStyle = 1;
    Engine::SceneLoader loader(runtime.Templates());
    // Does by hand what the fixture's Load does for the other tests, because this suite uses plain
    // TEST without a fixture.
    runtime.GetScene().Adopt(loader.BuildScene(ThemedScene(""), "test.json"));
    runtime.Frame(0.02f);
    const auto* backdrop = runtime.GetScene().FindObject("Backdrop")->GetComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(backdrop->sprite, "ArenaDark");
    // Unlike under a named theme, the size from the scene data survives.
    EXPECT_EQ(backdrop->size, (Engine::Vector2{80, 45}));
    EXPECT_EQ(runtime.GetScene().FindObject("Floor")->GetComponent<Engine::SpriteRenderer>()->color,
              Game::ArenaTheme::WallsOf("Mountains", 1).face);
}

} // namespace
