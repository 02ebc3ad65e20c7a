#pragma once

#include "game/fighter/StickMan.h"
#include "game/level/LevelManager.h"
#include "game/progress/GameData.h"
#include "tests/support/TouchFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

// A real level of the build driven by touches, with the steps every fight test needs: start a level and
// wait out the countdown, and end it one way or the other.
class FightFixture : public TouchFixture {
protected:
    Game::GameData& Record() { return *Game::GameData::Instance(); }
    Game::LevelManager& Level() { return *Game::LevelManager::Instance(); }

    // Loads the scene and runs until the countdown has let the fight go.
    void StartFight(const std::string& scene) {
        ASSERT_TRUE(runtime->Scenes().LoadNow(scene));
        for (int i = 0; i < 300 && !Level().Active; ++i) {
            Frame();
        }
        ASSERT_TRUE(Level().Active);
    }
    // Every fighter of one side dies; the result screen follows the end banner.
    void EndFight(bool win) {
        for (Game::StickMan* fighter : GetScene().FindAll<Game::StickMan>()) {
            if (fighter->enemy == win && !fighter->Dead) {
                fighter->SetDead(true);
            }
        }
        for (int i = 0; i < 500 && !Pressable("ResultPanel"); ++i) {
            Frame();
        }
        ASSERT_TRUE(Pressable("ResultPanel")) << "the result screen did not open";
    }
};

} // namespace TestSupport
