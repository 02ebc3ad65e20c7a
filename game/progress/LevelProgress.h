#pragma once

#include <optional>

namespace Game {

class GameData;

// What a campaign win does to the record: the next level unlocked and made current on the first win, a
// booster every third level so unlocked, the two-player campaign's own place, and the save.
namespace LevelProgress {

inline constexpr int BoosterEvery = 3;

enum class Reward { Heal, Weapon };

struct Win {
    // The next level was locked until now.
    bool firstWin = false;
    std::optional<Reward> booster;
};

// next: the index in the record's level list of the level after the one won; an index outside the list
// (the last level won) changes nothing.
Win RecordWin(GameData& record, int next);

} // namespace LevelProgress

} // namespace Game
