#pragma once

#include <vector>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Game {

class DamageDealer;
class GameData;
class StickMan;

// The three boosters of a campaign level. Each use takes one from the record's stock and saves it at once; a
// use that cannot help (an empty stock, a missing or dead fighter, full health, both hands full) takes
// nothing.
namespace Boosters {

enum class Kind { Heal = 0, Weapon = 1, Power = 2 };

inline constexpr float PowerHitPower = 50.0f;
inline constexpr float PowerSeconds = 10.0f;

int& Stock(GameData& record, Kind kind);

// Full health for the fighter; false when nothing was used.
bool Heal(GameData& record, StickMan* fighter);

struct WeaponUse {
    bool used = false;
    // Empty when the fighter has no arm of the free hand's name: the booster is used all the same.
    Engine::SceneObject* weapon = nullptr;
};
// A weapon drawn at random from the templates, in the right hand if it is free, else in the left.
WeaponUse GiveWeapon(GameData& record, StickMan* fighter,
                     const std::vector<const Engine::SceneObject*>& templates);
// The weapon from the template in the named hand, as a grab from the booster makes it.
Engine::SceneObject* PutWeaponInHand(StickMan& fighter, const Engine::SceneObject& weaponTemplate,
                                     bool leftHand);

struct PowerUse {
    bool used = false;
    // For their effects.
    std::vector<DamageDealer*> raised;
};
// The fighter's body strikers hit with PowerHitPower for PowerSeconds of game time, then each with its own
// power again.
PowerUse PowerUp(GameData& record, StickMan* fighter);

} // namespace Boosters

} // namespace Game
