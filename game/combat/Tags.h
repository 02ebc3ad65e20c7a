#pragma once

// The tags the fight compares, spelled once. Two bodies with the same tag never hurt each other.
namespace Game::Tags {

// Every object of a human player's fighter and of the weapons it holds.
inline constexpr const char* Player = "Player";
// Every object of a computer-steered fighter.
inline constexpr const char* Enemy = "Enemy";
// Walls and floors: a free weapon rests on nothing else, and no dealer strikes them.
inline constexpr const char* Wall = "Wall";
// A weapon lying free.
inline constexpr const char* Weapon = "Weapon";
// Spike hazards, which the computer's fighters and the bot steer clear of.
inline constexpr const char* Spikes = "Spikes";

} // namespace Game::Tags
