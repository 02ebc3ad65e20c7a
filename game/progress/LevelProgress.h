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

// The best endless wave, one for one player and one for two, each in a preference key of its own: a score,
// not progress, so it stays out of the game record.
inline constexpr const char* BestWaveKey = "EndlessBestWave";
inline constexpr const char* BestWaveTwoPlayersKey = "EndlessBestWaveTwoPlayers";

struct WaveResult {
    int best = 0;
    // The wave reached beat the best before it.
    bool newBest = false;
};
// The wave reached at the end of an endless run, kept (and saved at once) when it beats the best.
WaveResult RecordWave(int reached, bool twoPeople);
int BestWave(bool twoPeople);

} // namespace LevelProgress

} // namespace Game
