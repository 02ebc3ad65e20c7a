/*
 * Gives a placed fighter and its health bar the colour of their side, in two steps. OnCreate
 * recolours the fighter if it looks like another one, and OnLateFrame later colours the bar and
 * its labels whether or not that happened. Both steps go through the PlayerSpawner on the same
 * object.
 */
#include "game/spawn/SideColor.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/fighter/StickMan.h"
#include "game/hud/HPIndicator.h"
#include "game/progress/GameData.h"
#include "game/spawn/PlayerSpawner.h"

namespace Game {

namespace {

// playerObj is filled by the spawner's own OnCreate, so that has to run before SideColor's;
// otherwise there is no fighter to recolour yet.
StickMan* PlacedFighter(const Engine::SceneObject& object) {
    const auto* spawner = object.GetComponent<PlayerSpawner>();
    return spawner && spawner->playerObj ? spawner->playerObj->GetComponent<StickMan>() : nullptr;
}

bool LooksLikeAnother(const StickMan& fighter, const Engine::Scene& scene) {
    // The fighter itself is skipped, as it would always match its own colour.
    for (const StickMan* other : scene.FindAll<StickMan>()) {
        if (other != &fighter && other->colorizeColor == fighter.colorizeColor) {
            return true;
        }
    }
    return false;
}

} // namespace

Engine::Color SideColor::Color() const {
    return GameData::Instance()->backgroundStyle != 0 ? colorOnWhite : colorOnDark;
}

void SideColor::OnCreate() {
    StickMan* fighter = PlacedFighter(Object());
    if (fighter && tintWhenAlike && LooksLikeAnother(*fighter, GetScene())) {
        fighter->Recolor(Color());
    }
}

// Once, after every first frame: the fighter has tinted its bar by then, and the name label has its text.
void SideColor::OnLateFrame(float /*deltaTime*/) {
    if (marked_) {
        return;
    }
    // Set before the bar is looked up, so an object without one is not searched again on later
    // frames.
    marked_ = true;
    const auto* spawner = Object().GetComponent<PlayerSpawner>();
    HPIndicator* bar = spawner ? spawner->HPBar.Get() : nullptr;
    if (!bar) {
        return;
    }
    bar->SetColor(Color());
    for (Engine::UIText* label : bar->Object().GetComponentsInChildren<Engine::UIText>()) {
        label->color = Color();
    }
}

} // namespace Game
