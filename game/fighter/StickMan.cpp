#include "game/fighter/StickMan.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/DamageDealer.h"
#include "game/combat/DamageReceiver.h"
#include "game/combat/FightState.h"
#include "game/fighter/HealthBar.h"
#include "game/fighter/Steering.h"
#include "game/fighter/StickPart.h"
#include "game/pool/SimplePool.h"
#include "game/progress/GameData.h"
#include "game/weapons/Weapon.h"

namespace Game {

namespace {

bool NameContains(const Engine::SceneObject& object, const char* mark) {
    return object.Name().find(mark) != std::string::npos;
}

Engine::Collider* ShapeOf(const Engine::Handle<Weapon>& weapon) {
    return weapon ? weapon->Object().GetComponent<Engine::Collider>() : nullptr;
}

} // namespace

void StickMan::SetCurhp(float value) {
    CurHP = value;
    // Written as "not above 0" so that a health that is not a number kills too.
    if (!(value > 0.0f)) {
        CurHP = 0.0f;
        Dead = true;
        DestroyMan();
    }
    if (_hpIndicator) {
        _hpIndicator->SetHPValue(maxHP > 0.0f ? CurHP / maxHP : 0.0f);
    }
}

void StickMan::SetDead(bool value) {
    Dead = value;
    if (value) {
        DestroyMan();
    }
}

void StickMan::Hit(float damage) {
    SetCurhp(CurHP - damage);
    DropWeapons();
}

void StickMan::OnCreate() {
    // A fighter's own parts pass through each other: only what hits another body counts in a fight, and the
    // joints alone hold the limbs in shape.
    collisionGroup_ = Engine::Runtime::Current().Physics().NewCollisionGroup();
    CollectChildren();
    colorizeColor = StyleColor();
    for (const Engine::Handle<Engine::Component>& child : childrens) {
        if (child) {
            Prepare(*child);
        }
    }
}

void StickMan::OnPhysicsStep(float /*stepTime*/) {
    const Steering* controller = controller_.Get();
    const Engine::SceneObject* head = head_.Get();
    if (Dead || !controller || !head || !controller->IsActiveAndEnabled() || !controller->InputApplied()) {
        return;
    }
    ++steeredSteps;
    if (head->Position().y > Object().Position().y) {
        ++uprightSteps;
    }
}

void StickMan::OnFirstFrame() {
    if (_hpIndicator) {
        _hpIndicator->SetColor(colorizeColor);
    }
    SetCurhp(maxHP);
}

bool StickMan::Tinted(const Engine::SceneObject& part) const {
    return colorizeBody && part.GetComponent<StickPart>() && (colorizeHead || !NameContains(part, HeadMark));
}

void StickMan::Tint(Engine::Component& component) const {
    if (!Tinted(component.Object())) {
        return;
    }
    if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(&component)) {
        sprite->color = colorizeColor;
    } else if (auto* line = dynamic_cast<Engine::LineRenderer*>(&component)) {
        line->SetColors(colorizeColor, colorizeColor);
    }
}

Engine::Color StickMan::StyleColor() const {
    return GameData::Instance()->backgroundStyle != 0 ? colorOnWhite : colorOnDark;
}

void StickMan::Recolor(const Engine::Color& color) {
    colorizeColor = color;
    for (const Engine::Handle<Engine::Component>& child : childrens) {
        if (child) {
            Tint(*child);
        }
    }
    // A hit's flash fades back to the new tint, also after the first frame.
    for (const Engine::Handle<Engine::Component>& child : childrens) {
        auto* receiver = dynamic_cast<DamageReceiver*>(child.Get());
        if (receiver && Tinted(receiver->Object())) {
            receiver->TakeTint();
        }
    }
}

void StickMan::CollectChildren() {
    childrens.clear();
    for (Engine::Component* component : Object().GetComponentsInChildren<Engine::Component>(true)) {
        childrens.emplace_back(component);
    }
}

void StickMan::Prepare(Engine::Component& component) {
    if (auto* steering = dynamic_cast<Steering*>(&component)) {
        enemy = !steering->ByPerson();
        if (steering->ByPerson()) {
            controller_ = steering;
        }
    }
    Engine::SceneObject& part = component.Object();
    if (!head_ && NameContains(part, HeadMark) && part.GetComponent<Engine::RigidBody>()) {
        head_ = &part;
    }
    // Held weapons keep their own rule: they pass through their holder by pairs, undone when they fall.
    if (auto* shape = dynamic_cast<Engine::Collider*>(&component);
        shape && !part.GetComponentInParent<Weapon>()) {
        shape->SetCollisionGroup(collisionGroup_);
    }
    if (!colorizeHead && NameContains(part, HeadMark)) {
        return;
    }
    Tint(component);
    IgnoreHeldWeapons(component);
    if (auto* body = dynamic_cast<Engine::RigidBody*>(&component)) {
        // A body whose mass comes from its shapes' densities already grows with the scale of its shapes.
        if (body->mass > 0.0f) {
            body->mass *= Object().LocalScale().x;
            body->ApplySettings();
        }
    }
}

void StickMan::IgnoreHeldWeapons(Engine::Component& component) const {
    auto* shape = dynamic_cast<Engine::Collider*>(&component);
    if (!shape) {
        return;
    }
    Engine::PhysicsWorld& physics = Engine::Runtime::Current().Physics();
    for (Engine::Collider* weaponShape : {ShapeOf(L_Weapon), ShapeOf(R_Weapon)}) {
        if (weaponShape) {
            physics.IgnoreCollision(shape, weaponShape);
        }
    }
}

void StickMan::DestroyMan() {
    // A fighter falls apart once: a second blow or a second write of dead must not throw the limbs again.
    if (brokenApart_) {
        return;
    }
    brokenApart_ = true;
    CollectChildren();
    for (const Engine::Handle<Engine::Component>& child : childrens) {
        if (child) {
            Break(*child);
        }
    }
    // Dying without a hit (the dead property) would otherwise leave the detached weapons held by nobody.
    DropWeapons();
    FightState* fight = FightState::Current();
    if (fight) {
        fight->CheckForWin();
    }
    // The knock-out that decides the fight stays where it fell until the scene ends.
    if (!fight || !fight->Completed) {
        GetScene().Remove(&Object(), RemoveDelay);
    }
}

void StickMan::Break(Engine::Component& component) {
    if (auto* receiver = dynamic_cast<DamageReceiver*>(&component)) {
        receiver->active = false;
    } else if (auto* dealer = dynamic_cast<DamageDealer*>(&component)) {
        dealer->active = false;
    } else if (auto* steering = dynamic_cast<Steering*>(&component)) {
        steering->OnFighterDown();
    } else if (dynamic_cast<Weapon*>(&component)) {
        component.Object().SetParent(nullptr);
    } else if (auto* part = dynamic_cast<StickPart*>(&component); part && part->breakJointOnDeath) {
        part->Break();
        ThrowOutward(part->Object());
    }
}

void StickMan::ThrowOutward(Engine::SceneObject& part) const {
    auto* body = part.GetComponent<Engine::RigidBody>();
    if (!body) {
        return;
    }
    const Engine::Vector2 centre = Object().Position();
    // Pushed at the centre rather than at the part's own, so the limbs spin as they fly.
    const Engine::Vector2 away = (body->Position() - centre).Normalized();
    body->AddForceAtPosition(away * deathImpulse, centre, Engine::ForceMode::Impulse);
}

void StickMan::PickUp(Weapon* weapon, Engine::SceneObject& Arm) {
    if (Arm.Name() == RightArmName) {
        R_Weapon = weapon;
    } else if (Arm.Name() == LeftArmName) {
        L_Weapon = weapon;
    }
}

void StickMan::DropWeapons() {
    for (Engine::Handle<Weapon>* slot : {&L_Weapon, &R_Weapon}) {
        if (Weapon* weapon = slot->Get()) {
            weapon->SetPicked(false);
            *slot = nullptr;
        }
    }
}

int StickMan::PlayerNumber() const {
    const Steering* controller = controller_.Get();
    return controller ? controller->PlayerNumber() : 0;
}

void StickMan::Despawn() {
    SimplePool::Despawn(&Object());
}

} // namespace Game
