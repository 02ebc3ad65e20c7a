/*
 * Box2D's goodbye calls are passed on to the component found through the joint's or fixture's user
 * data; one without an owner is skipped.
 */
#include "engine/physics/DestructionListener.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"

namespace Engine {

void DestructionListener::SayGoodbye(b2Joint* joint) {
    if (Joint* owner = OwnerOf<Joint>(joint->GetUserData())) {
        owner->ForgetJoint();
    }
}

void DestructionListener::SayGoodbye(b2Fixture* fixture) {
    if (Collider* owner = OwnerOf<Collider>(fixture->GetUserData())) {
        owner->ForgetFixture(fixture);
    }
}

} // namespace Engine
