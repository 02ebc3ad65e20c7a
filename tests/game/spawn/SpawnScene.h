/*
 * Builds fight scenes in memory as JSON and loads them through the runtime fixture, so that a test
 * supplies just the spawners. PlayerSpawner turns a few choices into one spawner object, and
 * LoadFight puts such objects behind the level manager, floor and bar before it loads the whole.
 * Level is for use after LoadFight, because the level manager comes from the loaded scene.
 */
#pragma once

#include "app/Layers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "tests/support/RuntimeFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace SpawnTests {

// Fight scenes as scene data around the real hero, boss and weapon templates: a level manager, a health bar
// and whatever spawners a test adds.
class SpawnFixture : public TestSupport::RuntimeFixture {
protected:
    // Scene data names components by type string, so the registry is wired before a test can load
    // a fight.
    void SetUp() override {
        RuntimeFixture::SetUp();
        App::WireLayers(Engine::ComponentRegistry::Global());
    }

    // Numbers the names 0 to 7 between prefix and suffix: "Hero" and "AI" give "template:Hero0AI"
    // to "template:Hero7AI".
    static nlohmann::json TemplateNames(const std::string& prefix, const std::string& suffix = "") {
        nlohmann::json names = nlohmann::json::array();
        for (int i = 0; i < 8; ++i) {
            names.push_back("template:" + prefix + std::to_string(i) + suffix);
        }
        return names;
    }

    // Slot 0 is null, so an index into the list equals the number in the weapon's name.
    static nlohmann::json Weapons() {
        return {nullptr, "template:Weapon1", "template:Weapon2", "template:Weapon3", "template:Weapon4"};
    }

    // "@Bar" refers to the bar object that LoadFight adds, so the result belongs in a scene loaded
    // through it.
    static nlohmann::json PlayerSpawner(const std::string& name, const std::string& tag, float x,
                                        bool secondPlayer, bool aiPlayer) {
        return {{"name", name},
                {"tag", tag},
                {"position", {x, -2.4}},
                {"components",
                 {{{"type", "PlayerSpawner"},
                   {"heroTemplates", TemplateNames("Hero", aiPlayer ? "AI" : "")},
                   {"weaponTemplates", Weapons()},
                   {"HPBar", "@Bar"},
                   {"secondPlayer", secondPlayer},
                   {"AIPlayer", aiPlayer}}}}};
    }

    // The level manager, a floor and a health bar; the spawners follow in the order given.
    void LoadFight(const std::vector<nlohmann::json>& spawners) {
        nlohmann::json objects = {
            {{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}},
            {{"name", "Floor"},
             {"tag", "Wall"},
             {"position", {0, -7}},
             {"components", {{{"type", "BoxCollider"}, {"size", {40, 6}}}}}},
            {{"name", "Bar"}, {"components", {{{"type", "RectTransform"}}, {{"type", "HPIndicator"}}}}}};
        for (const nlohmann::json& spawner : spawners) {
            objects.push_back(spawner);
        }
        Load({{"objects", objects}});
    }

    static Game::GameData& Record() { return *Game::GameData::Instance(); }
    Game::LevelManager& Level() { return *Game::LevelManager::Instance(); }
};

} // namespace SpawnTests
