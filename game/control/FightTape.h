#pragma once

#include <cstdint>

namespace Game {

// The one door through which what people (or bots standing in for them) do reaches a fight: the axes each
// player's controller reads every physics step and the boosters pressed. A deck put in records what went
// through, or puts a recorded fight's inputs in its place, so a fight can be played again exactly.
class FightTape {
public:
    // What one controller read in one step: both axes, and for each whether it came straight from a stick or
    // a script (otherwise from keys and pads, which the controller's own ramp then smooths).
    struct Axes {
        float horizontal = 0.0f;
        float vertical = 0.0f;
        bool directHorizontal = true;
        bool directVertical = true;
    };
    enum class Press : uint8_t { Heal = 0, Weapon = 1, Power = 2 };
    static constexpr int PressKinds = 3;

    class Deck {
    public:
        virtual ~Deck() = default;
        // Player 0 or 1; the axes as read, to keep or to replace.
        virtual void Steer(int player, Axes& axes) = 0;
        virtual void Pressed(Press press) = 0;
        // A scripted player (the first-time player of the tools) drew this many of the world's random numbers
        // between two frames: a replay, which has no such player, draws them too.
        virtual void Drew(uint64_t count) = 0;
    };

    // Nothing (no deck) by default: the inputs pass as they are.
    static void Insert(Deck* deck) { deck_ = deck; }
    static void Eject(const Deck* deck) {
        if (deck_ == deck) {
            deck_ = nullptr;
        }
    }
    static void Steer(int player, Axes& axes) {
        if (deck_) {
            deck_->Steer(player, axes);
        }
    }
    static void Pressed(Press press) {
        if (deck_) {
            deck_->Pressed(press);
        }
    }
    static void Drew(uint64_t count) {
        if (deck_ && count > 0) {
            deck_->Drew(count);
        }
    }

private:
    static inline Deck* deck_ = nullptr;
};

} // namespace Game
