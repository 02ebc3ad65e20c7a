#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Game {

class DamageDealer;
class HPIndicator;

// Puts one fighter the menus chose into a fight scene, with its chosen weapon in hand: player 1, player 2 or
// the computer opponent. It runs once as its scene is created, so the level flow finds the fighter and its
// steering on its first frame. Everything it places carries the spawner's own tag, which is the fighter's
// side.
class PlayerSpawner : public Engine::Component {
public:
    // The body parts of a computer-steered fighter strike with this base damage; its weapon keeps its own.
    static constexpr float AIBodyHitPower = 25.0f;
    static constexpr float SpawnedMaxHP = 150.0f;
    static constexpr float AILiftForce = 52.0f;
    static constexpr float AIMoveForce = 20.0f;

    // Indexed by hero number.
    std::vector<Engine::Handle<Engine::SceneObject>> heroTemplates;
    // Indexed by weapon number; entry 0 stands for empty hands and is never placed.
    std::vector<Engine::Handle<Engine::SceneObject>> weaponTemplates;
    Engine::Handle<HPIndicator> HPBar;
    // Places player 2 or the computer opponent, from the record's player-2 choices.
    bool secondPlayer = false;
    bool AIPlayer = false;
    std::vector<Engine::Handle<DamageDealer>> DmgDealers;
    // Every object of the placed fighter, its root first.
    std::vector<Engine::Handle<Engine::SceneObject>> parts;
    Engine::Handle<Engine::SceneObject> playerObj;
    Engine::Handle<Engine::SceneObject> weaponObj;

    // While a match against a person on another device runs: the computer opponent's place holds that
    // person's fighter instead, steered like player 2 (set by the online match before its arena loads).
    static inline bool humanOpponent = false;

    // Puts weapon number WeaponID in the placed fighter's left (true) or right hand.
    void SpawnWeapon(int WeaponID, bool InLeftHand);

    void OnCreate() override;

private:
    void SpawnFighter();
    // The hero templates a person's fighter is made from: this spawner's own, or player 1's in the
    // computer opponent's place.
    const std::vector<Engine::Handle<Engine::SceneObject>>& HumanHeroTemplates();
    void MakeComputerSteered();
    void MakeHumanSteered();
    void TagParts();
    void ArmFighter();
    void CollectParts();
};

} // namespace Game
