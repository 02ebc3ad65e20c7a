#include "game/spawn/SideColor.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/fighter/StickMan.h"
#include "game/hud/HPIndicator.h"
#include "game/progress/GameData.h"
#include "game/spawn/PlayerSpawner.h"

#include <cmath>
#include <vector>

namespace Game {

namespace {

// Summed over the three channels: the heroes' own tints of one style lie more than 0.3 apart, a hero and the
// side of its colour (red beside red) about 0.25 or less.
constexpr float AlikeDistance = 0.3f;

// playerObj is filled by the spawner's own OnCreate, so that has to run before SideColor's;
// otherwise there is no fighter to recolour yet.
StickMan* PlacedFighter(const Engine::SceneObject& object) {
    const auto* spawner = object.GetComponent<PlayerSpawner>();
    return spawner && spawner->playerObj ? spawner->playerObj->GetComponent<StickMan>() : nullptr;
}

} // namespace

Engine::Color SideColor::Color() const {
    return GameData::Instance()->backgroundStyle != 0 ? colorOnWhite : colorOnDark;
}

bool SideColor::LookAlike(const Engine::Color& one, const Engine::Color& other) {
    return std::fabs(one.r - other.r) + std::fabs(one.g - other.g) + std::fabs(one.b - other.b) <
           AlikeDistance;
}

bool SideColor::Worn(const Engine::Color& color, const StickMan& besides) const {
    for (const StickMan* other : GetScene().FindAll<StickMan>()) {
        if (other != &besides && LookAlike(other->colorizeColor, color)) {
            return true;
        }
    }
    return false;
}

void SideColor::OnCreate() {
    StickMan* fighter = PlacedFighter(Object());
    if (!fighter || !tintWhenAlike || !Worn(fighter->colorizeColor, *fighter)) {
        return;
    }
    // The side's own colour first; where the other fighter's hero wears it already, the other side's.
    std::vector<Engine::Color> choices{Color()};
    for (const SideColor* side : GetScene().FindAll<SideColor>()) {
        if (side != this) {
            choices.push_back(side->Color());
        }
    }
    for (const Engine::Color& choice : choices) {
        if (!Worn(choice, *fighter)) {
            fighter->Recolor(choice);
            return;
        }
    }
}

// Once, after every first frame: the name label has its text by then.
void SideColor::OnLateFrame(float /*deltaTime*/) {
    if (marked_) {
        return;
    }
    marked_ = true;
    const auto* spawner = Object().GetComponent<PlayerSpawner>();
    HPIndicator* bar = spawner ? spawner->HPBar.Get() : nullptr;
    const StickMan* fighter = PlacedFighter(Object());
    if (!bar || !fighter) {
        return;
    }
    bar->SetColor(fighter->colorizeColor);
    for (Engine::UIText* label : bar->Object().GetComponentsInChildren<Engine::UIText>()) {
        label->color = fighter->colorizeColor;
    }
}

} // namespace Game
