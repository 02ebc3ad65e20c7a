/*
 * Turns a campaign win, or the end of an endless run, into stored progress. RecordWin changes the
 * record in memory first and saves it at most once, at the end. RecordWave leaves the record alone
 * and works on the preference store, against the number that BestWave parses from it.
 */
#include "game/progress/LevelProgress.h"

#include "engine/Runtime.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "game/progress/GameData.h"

#include <charconv>
#include <string>

namespace Game::LevelProgress {

namespace {

// The two-player campaign goes on from the furthest level two people have reached, whoever unlocked it.
bool AdvanceTwoPlayersCampaign(GameData& record, int next) {
    // Winning an earlier level again moves nothing back: with the place at 5, a next of 4 returns
    // false.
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
        // Only a first win gets here, so a level won again earns nothing; a next of 3 or 6 does, 4
        // does not.
        if (next % BoosterEvery == 0) {
            // Heal or weapon, with equal chances.
            const bool heal = Engine::Random::Range(0, 2) == 0;
            ++(heal ? record.healBoosters : record.weaponBoosters);
            win.booster = heal ? Reward::Heal : Reward::Weapon;
        }
    }
    // The advance stands first because || would skip it after a first win, leaving the two-player
    // place behind.
    if (AdvanceTwoPlayersCampaign(record, next) || win.firstWin) {
        record.SaveGame();
    }
    return win;
}

int BestWave(bool twoPeople) {
    const std::string stored =
        Engine::Runtime::Current().Prefs().GetString(twoPeople ? BestWaveTwoPlayersKey : BestWaveKey);
    int best = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), best);
    // Anything but a whole number of waves is no score: it counts as none.
    return error == std::errc() && end == stored.data() + stored.size() && best > 0 ? best : 0;
}

WaveResult RecordWave(int reached, bool twoPeople) {
    const int before = BestWave(twoPeople);
    if (reached <= before) {
        return {before, false};
    }
    Engine::PreferenceStore& prefs = Engine::Runtime::Current().Prefs();
    prefs.SetString(twoPeople ? BestWaveTwoPlayersKey : BestWaveKey, std::to_string(reached));
    prefs.Save();
    return {reached, true};
}

} // namespace Game::LevelProgress
