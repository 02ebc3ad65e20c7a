/*
 * Turns the hero and weapon numbers of the game record into a tagged, steered and armed fighter.
 * SpawnFighter places the hero, gives it the computer or the human setup and copies the spawner's
 * tag to its parts; ArmFighter then chooses weapon and hand for SpawnWeapon. The steps share
 * playerObj and parts, so the fighter has to be placed before its parts are collected or a weapon
 * is put in its hand.
 */
#include "game/spawn/PlayerSpawner.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/ai/EnemyAI.h"
#include "game/combat/DamageDealer.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/hud/HPIndicator.h"
#include "game/level/LevelManager.h"
#include "game/pool/SimplePool.h"
#include "game/progress/GameData.h"
#include "game/spawn/TemplateList.h"
#include "game/weapons/Weapon.h"

namespace Game {

using Engine::SceneObject;

namespace {

// Depth first, each object before its children: a root with children A and B, where A holds A1,
// gives root, A, A1, B.
void CollectTree(SceneObject& object, std::vector<Engine::Handle<SceneObject>>& into) {
    into.emplace_back(&object);
    for (SceneObject* child : object.Children()) {
        CollectTree(*child, into);
    }
}

} // namespace

// At creation rather than on the first frame: the level flow gathers the fighters on its own first frame.
void PlayerSpawner::OnCreate() {
    SpawnFighter();
    if (playerObj) {
        ArmFighter();
    }
}

const std::vector<Engine::Handle<SceneObject>>& PlayerSpawner::HumanHeroTemplates() {
    // Just the computer opponent's place looks elsewhere: it borrows from the first spawner not
    // marked AIPlayer, and without one falls back to its own list.
    if (AIPlayer && humanOpponent) {
        for (PlayerSpawner* spawner : GetScene().FindAll<PlayerSpawner>()) {
            if (!spawner->AIPlayer) {
                return spawner->heroTemplates;
            }
        }
    }
    return heroTemplates;
}

void PlayerSpawner::SpawnFighter() {
    const GameData& record = *GameData::Instance();
    const int hero = secondPlayer ? record.p2Hero : record.p1Hero;
    const SceneObject* original = TemplateAt(HumanHeroTemplates(), hero, *this, "heroTemplates");
    // The flag is cleared after HumanHeroTemplates has read it and before the steering choice
    // below, so this fighter is set up and counted as a player. The tag changes before TagParts
    // copies it to the fighter.
    if (AIPlayer && humanOpponent) {
        AIPlayer = false;
        Object().SetTag("Player2");
    }
    if (!original) {
        return;
    }
    playerObj = SimplePool::Spawn(original, Object().Position(), 0.0f);
    if (auto* fighter = playerObj->GetComponent<StickMan>()) {
        fighter->maxHP = SpawnedMaxHP;
        fighter->_hpIndicator = HPBar;
        fighter->spawned = true;
    } else {
        Engine::Log::Error(DescribeSpawner(*this) + ": \"" + original->Name() + "\" is not a fighter");
    }
    if (AIPlayer) {
        MakeComputerSteered();
    } else {
        MakeHumanSteered();
    }
    TagParts();
}

void PlayerSpawner::MakeComputerSteered() {
    if (auto* ai = playerObj->GetComponentInChildren<EnemyAI>(true)) {
        ai->liftForce = AILiftForce;
        ai->moveForce = AIMoveForce;
    }
    // This runs before ArmFighter, so the chosen weapon's dealers are not in the list. The check
    // below spares a dealer that shares its object with a Weapon.
    DmgDealers.clear();
    for (DamageDealer* dealer : playerObj->GetComponentsInChildren<DamageDealer>(true)) {
        DmgDealers.emplace_back(dealer);
        if (!dealer->Object().GetComponent<Weapon>()) {
            dealer->hitPower = AIBodyHitPower;
        }
    }
    if (LevelManager* level = LevelManager::Instance()) {
        ++level->enemiesAlive;
    }
}

void PlayerSpawner::MakeHumanSteered() {
    if (auto* controller = playerObj->GetComponentInChildren<PlayerController>(true)) {
        controller->secondPlayer = secondPlayer;
    }
    if (LevelManager* level = LevelManager::Instance()) {
        ++level->playersAlive;
    }
}

void PlayerSpawner::CollectParts() {
    parts.clear();
    CollectTree(*playerObj, parts);
}

void PlayerSpawner::TagParts() {
    CollectParts();
    for (const Engine::Handle<SceneObject>& part : parts) {
        part->SetTag(Object().Tag());
    }
}

void PlayerSpawner::ArmFighter() {
    const GameData& record = *GameData::Instance();
    // A spawner reads its own side's number: with p1Weapon 2 and p2Weapon 0, player 1 is armed and
    // player 2's spawner places nothing.
    if (!secondPlayer && record.p1Weapon > 0) {
        SpawnWeapon(record.p1Weapon, false);
    } else if (secondPlayer && record.p2Weapon > 0) {
        // Endless mode gives player 2 the right hand like player 1; elsewhere player 2 holds it in the left.
        SpawnWeapon(record.p2Weapon, !record.EndlessMode);
    }
}

void PlayerSpawner::SpawnWeapon(int WeaponID, bool InLeftHand) {
    // Weapon 0 is empty hands.
    if (!playerObj || WeaponID <= 0) {
        return;
    }
    // Collected afresh, as the fighter's tree may have changed since the last call; the first part
    // with the arm's exact name is taken.
    CollectParts();
    const std::string armName = InLeftHand ? StickMan::LeftArmName : StickMan::RightArmName;
    SceneObject* arm = nullptr;
    for (const Engine::Handle<SceneObject>& part : parts) {
        if (part->Name() == armName) {
            arm = part.Get();
            break;
        }
    }
    const SceneObject* original =
        arm ? TemplateAt(weaponTemplates, WeaponID, *this, "weaponTemplates") : nullptr;
    if (!original) {
        return;
    }
    // This pose is provisional: TakeHold turns the weapon like the arm and moves its hinge point
    // onto it.
    weaponObj = SimplePool::Spawn(original, arm->Position(), original->LocalRotation());
    auto* weapon = weaponObj->GetComponent<Weapon>();
    if (!weapon) {
        Engine::Log::Error(DescribeSpawner(*this) + ": \"" + original->Name() + "\" is not a weapon");
        SimplePool::Despawn(weaponObj.Get());
        weaponObj = nullptr;
        return;
    }
    // Held like a grabbed weapon: tagged like the arm (the spawner's tag), parts of a composite one too,
    // a child of the arm with its hinge point on the arm's pin, hinged to the arm, and in the hand's slot.
    weapon->TakeHold(*arm);
}

} // namespace Game
