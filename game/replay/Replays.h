#pragma once

#include "game/control/FightTape.h"
#include "game/replay/FightReplay.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace Engine {
class Runtime;
}

namespace Game {

class StickMan;

// Every fight is recorded as it is played, from its scene's load to the next load, so the player can keep it
// after the result; and a kept fight is played again through the same doors, frame by frame, ending at the
// same pose hash. Frames of a recorded fight get their real time on a grid of 1/1200 s (the carry kept, so
// the game's pace never drifts), which any replay can then give back exactly.
class Replays : public FightTape::Deck {
public:
    // Hooks into the runtime's scene loads and frames; Remove before the runtime goes.
    static void Install(Engine::Runtime& runtime);
    static void Remove(Engine::Runtime& runtime);
    static Replays* Current();

    // The fight being recorded or played, as it stands now (its hash the world's now): nothing outside a
    // fight.
    std::optional<FightReplay> CurrentFight() const;
    // Writes the current fight to a file; why it could not, or nothing.
    std::optional<std::string> WriteCurrentFight(const std::filesystem::path& file) const;
    // Writes the current fight into the preference folder under a name of its own (the scene and the time);
    // the file's name, or why it could not. The online match calls this when the two devices disagree.
    std::variant<std::filesystem::path, std::string> SaveCurrentFight() const;

    // Plays the fight from its beginning: its scene loads at once (call between frames). The player's record
    // and preferences are lent to it and come back when its scene is left.
    void Play(FightReplay replay);
    bool Playing() const { return playing_.has_value(); }
    const FightReplay* PlayingFight() const { return playing_ ? &*playing_ : nullptr; }
    // Frames of the fight played so far.
    size_t FramesPlayed() const { return frame_; }
    bool PlayedToEnd() const { return playing_ && frame_ >= playing_->FrameCount(); }
    // The fight read more (or fewer) of its inputs than the replay holds: it went another way.
    bool WentAstray() const;
    // Stops playing and gives the player's record back; the caller loads the scene to go to.
    void StopPlaying();

    // The deck's side.
    void Steer(int player, FightTape::Axes& axes) override;
    void Pressed(FightTape::Press press) override;
    void Drew(uint64_t count) override;

private:
    explicit Replays(Engine::Runtime& runtime);

    void OnEmptied(const std::string& scene);
    void OnFrameTime(float& realDeltaTime);
    void OnFrameEnd();
    void Record(float& realDeltaTime);
    void PlayFrame(float& realDeltaTime);
    // The real time on the grid, the rest carried into the next frame.
    float OnGrid(float realDeltaTime);
    void NoteKnockouts();
    void NoteMoments();
    FightReplay::Loadout TakeLoadout() const;
    void PutLoadout(const FightReplay::Loadout& loadout) const;
    void GiveBackRecord();
    // The bots of the scene now, and bots made as a replay's loadout has them (before its scene loads).
    std::vector<FightReplay::Loadout::Bot> TakeBots() const;
    void PutBots(const std::vector<FightReplay::Loadout::Bot>& bots) const;
    bool BotPlays(size_t side) const;

    Engine::Runtime& runtime_;
    // The fight being recorded, from the load of its scene; empty outside fights.
    std::optional<FightReplay> recording_;
    // Set at a load: a fight only once its first frame finds a level running.
    bool checkForFight_ = false;
    std::optional<FightReplay> playing_;
    // Play asked for the scene: its load puts the fight's start back.
    bool startPending_ = false;
    size_t frame_ = 0;
    std::array<size_t, 2> read_{};
    size_t nextPress_ = 0;
    size_t nextMoment_ = 0;
    bool astray_ = false;
    // The player's own record while a replay borrows it.
    std::optional<std::string> lentRecord_;
    FightReplay::Loadout lentLoadout_;
    double carry_ = 0.0;
    float lastGrid_ = 0.0f;
    // What stood at the end of the last frame, to see what changed between two frames.
    uint32_t seedAtEnd_ = 0;
    uint64_t drawsAtEnd_ = 0;
    double accumulatorAtEnd_ = 0.0;
    std::set<const StickMan*> fallen_;
};

} // namespace Game
