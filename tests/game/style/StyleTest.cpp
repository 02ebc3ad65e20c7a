#include "app/Layers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIText.h"
#include "game/progress/GameData.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

namespace {

struct StyleCase {
    int backgroundStyle;
    Engine::Color text;
    const char* background;
};

nlohmann::json Text(const std::string& name, const nlohmann::json& components,
                    const nlohmann::json& children = {}) {
    nlohmann::json object = {{"name", name}, {"components", components}};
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

class StyleTest : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleTest, TextsAndBackdropFollowTheStyleTheSceneStartsWith) {
    App::WireLayers(Engine::ComponentRegistry::Global());
    Game::GameData::Instance()->backgroundStyle = GetParam().backgroundStyle;
    Load(StyledScene());
    RunFrames(1);
    Engine::SceneObject& canvas = *GetScene().FindObject("Canvas");
    for (const char* path : {"Label", "Counter/Text", "TimerLabel", "TimerLabel/Timer/Text"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(canvas.FindChild(path)->GetComponent<Engine::UIText>()->color, GetParam().text);
    }
    EXPECT_EQ(GetScene().FindObject("Backdrop")->GetComponent<Engine::SpriteRenderer>()->sprite,
              GetParam().background);
}

constexpr Engine::Color White{1, 1, 1, 1};
constexpr Engine::Color Black{0, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(Styles, StyleTest,
                         ::testing::Values(StyleCase{0, White, "DarkBackdrop"},
                                           StyleCase{1, Black, "LightBackdrop"},
                                           StyleCase{2, Black, "DarkBackdrop"}),
                         [](const auto& each) {
                             return "Style" + std::to_string(each.param.backgroundStyle) +
                                    each.param.background;
                         });

} // namespace
