#pragma once

#include "engine/Runtime.h"
#include "game/control/FightTape.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Game {

// One fight as it was played, from the moment its scene began to load: what the game stood at then (the
// clocks, the world's dice, the loadouts and the choices that change a fight) and everything the fight took
// in afterwards, frame by frame and step by step, with the pose hash it ended at. Written compactly enough
// to travel in a link.
struct FightReplay {
    static constexpr uint8_t FormatVersion = 2;

    // The record's fields that shape a fight.
    struct Loadout {
        bool endless = false;
        bool twoPlayers = false;
        bool multiplayer = false;
        bool twoPlayersCampaign = false;
        // A person on another device steers the second fighter.
        bool humanOpponent = false;
        std::array<bool, 2> invincible{};
        int p1Hero = 0;
        int p1Weapon = 0;
        int p2Hero = 0;
        int p2Weapon = 0;
        int healBoosters = 0;
        int weaponBoosters = 0;
        int powerBoosters = 0;
        int slowMotion = 0;
        // A hit's sound draws from the world's dice only when sound is on.
        bool sound = true;
        std::string p1nick;
        std::string p2nick;
        // A bot that played a side steers it again in the replay (from the same world, with the same dice),
        // so its steering is not kept; these are its settings.
        struct Bot {
            bool secondPlayer = false;
            float strikeRange = 0.0f;
            float swingPeriod = 0.0f;
            float windUpShare = 0.0f;
            float reactionDelay = 0.0f;
            float noise = 0.0f;
        };
        std::vector<Bot> bots;
    };

    // One controller's read of one step.
    struct Steer {
        float horizontal = 0.0f;
        float vertical = 0.0f;
        // Bit 0: the horizontal axis came straight from a stick or a script; bit 1: the vertical.
        uint8_t direct = 3;
        // Bit for bit: a -0 the controller read is kept as one.
        bool operator==(const Steer& other) const;
    };
    struct PressAt {
        uint32_t frame = 0;
        FightTape::Press press = FightTape::Press::Heal;
    };
    // Set between two frames by the one who runs them (a match between devices seeds its fight and lines
    // up its steps once both are in).
    struct Moment {
        // Discard: a scripted first-time player drew that many numbers.
        enum class Kind : uint8_t { Reseed = 0, AlignSteps = 1, Discard = 2 };
        uint32_t frame = 0;
        Kind kind = Kind::Reseed;
        // The seed, and the numbers drawn after it by then.
        uint32_t seed = 0;
        uint64_t draws = 0;
    };
    struct Knockout {
        uint32_t frame = 0;
        // The fallen fighter was on the enemies' side (or player 2's in a duel).
        bool enemy = false;
    };

    uint64_t fingerprint = 0;
    std::string scene;
    Engine::Runtime::ClockState clock;
    uint32_t seed = 1;
    uint64_t draws = 0;
    // Where the dice stood when the first frame began: what the scene's load drew can depend on what lived on
    // from before it (the music chooses a track if it is already playing).
    uint64_t drawsAtFirstFrame = 0;
    Loadout loadout;
    // The real time each frame was given and the time scale it ran at.
    std::vector<float> frameTimes;
    std::vector<float> timeScales;
    // Each player's reads, in the order they were made.
    std::array<std::vector<Steer>, 2> steering;
    std::vector<PressAt> presses;
    std::vector<Moment> moments;
    std::vector<Knockout> knockouts;
    // The world's pose hash after the last frame.
    uint64_t finalHash = 0;

    size_t FrameCount() const { return frameTimes.size(); }
    // Seconds of real time the fight took.
    double Seconds() const;

    // Why bytes or a link hold no fight to play; a replay played against other rules would show a fight
    // that never happened, so it is refused rather than tried.
    struct Refusal {
        enum class Kind { Damaged, OtherBuild, TooLong, Unreadable };
        Kind kind = Kind::Damaged;
        // For the log: what exactly was wrong.
        std::string detail;
        // The localisation key of what the player is told.
        const char* WordKey() const;
        // The player's words in English, with the detail.
        std::string Message() const;
    };
    using Decoded = std::variant<FightReplay, Refusal>;

    std::string Encode() const;
    static Decoded Decode(std::string_view bytes, uint64_t expectedFingerprint);

    // The part of a link after "#replay=".
    std::string LinkText() const;
    // Far above a minute's fight, far below what an address may carry anywhere.
    static constexpr size_t MaxLinkText = 8192;
    static Decoded FromLinkText(std::string_view text, uint64_t expectedFingerprint);
};

} // namespace Game
