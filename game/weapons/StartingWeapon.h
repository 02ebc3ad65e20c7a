#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Game {

class Weapon;

// Puts a copy of the weapon template in the left or right hand of the fighter whose tree holds this, on the
// fighter's first frame: how a fighter placed in a level enters it armed. Null when there is no such hand or
// the template is not a weapon (logged).
Weapon* PutWeaponInHand(Engine::SceneObject& fighter, const Engine::SceneObject& weaponTemplate,
                        bool leftHand);

// A fighter placed in a level that holds a weapon from the start.
class StartingWeapon : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> weaponTemplate;
    bool leftHand = false;

    void OnFirstFrame() override;
};

} // namespace Game
