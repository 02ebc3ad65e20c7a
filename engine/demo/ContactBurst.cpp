/*
 * Moves the effect's object to the first contact point and plays it, unless the effect or the
 * points are missing or the hit is slower than minimumSpeed.
 */
#include "engine/demo/ContactBurst.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

void ContactBurst::OnContactBegin(const Contact& contact) {
    if (!effect || contact.points.empty() || contact.relativeVelocity.Length() < minimumSpeed) {
        return;
    }
    effect->Object().SetPosition(contact.points.front());
    effect->Play();
}

} // namespace Engine
