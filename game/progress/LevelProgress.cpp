#include "game/progress/LevelProgress.h"

#include "engine/platform/Random.h"
#include "game/progress/GameData.h"

namespace Game::LevelProgress {

namespace {

// The two-player campaign goes on from the furthest level two people have reached, whoever unlocked it.
bool AdvanceTwoPlayersCampaign(GameData& record, int next) {
    if (!record.TwoPeoplePlay() || next <= record.curTwoPlayersLevel) {
        return false;
    }
    record.curTwoPlayersLevel = next;
    return true;
}

} // namespace

Win RecordWin(GameData& record, int next) {
    Win win;
    if (next < 1 || next >= static_cast<int>(record.Levels.size())) {
        return win;
    }
    GameData::Level& unlocked = record.Levels[static_cast<size_t>(next)];
    if (unlocked.locked) {
        unlocked.locked = false;
        record.curSoloLevel = next;
        win.firstWin = true;
        if (next % BoosterEvery == 0) {
            // Heal or weapon, with equal chances.
            const bool heal = Engine::Random::Range(0, 2) == 0;
            ++(heal ? record.healBoosters : record.weaponBoosters);
            win.booster = heal ? Reward::Heal : Reward::Weapon;
        }
    }
    if (AdvanceTwoPlayersCampaign(record, next) || win.firstWin) {
        record.SaveGame();
    }
    return win;
}

} // namespace Game::LevelProgress
