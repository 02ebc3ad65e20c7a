/*
 * Registers the in-level HUD components with the registry and wires hit feedback to the screen
 * effects. Each Describe call ties a class to its scene name, and the chained Field calls bind
 * names to members that scene data may set. Members left out keep their defaults or are filled
 * while the game runs.
 */
#include "game/hud/HudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/combat/HitFeedback.h"
#include "game/hud/CameraShake.h"
#include "game/hud/Counter.h"
#include "game/hud/HPBarFollow.h"
#include "game/hud/HPIndicator.h"
#include "game/hud/ImpactFlash.h"
#include "game/hud/KnockoutReplay.h"
#include "game/hud/LevelEndText.h"
#include "game/hud/Popup.h"
#include "game/hud/Timer.h"

namespace Game {

void RegisterHudComponents(Engine::ComponentRegistry& registry) {
    // One heavy hit drives both effects with the same amount. The hook captures nothing, as Kick
    // and Flash are static and look up their own instance.
    HitFeedback::impact = [](float amount) {
        CameraShake::Kick(amount);
        ImpactFlash::Flash(amount);
    };
    registry.Describe<HPIndicator>("HPIndicator").Field("HPValue", &HPIndicator::HPValue);
    registry.Describe<HPBarFollow>("HPBarFollow")
        .Field("fighter", &HPBarFollow::fighter)
        .Field("offset", &HPBarFollow::offset);
    // curCount and startScale are not offered to scene data, only the settings beside them.
    registry.Describe<Counter>("Counter")
        .Field("zoomSpeed", &Counter::zoomSpeed)
        .Field("zoomFactor", &Counter::zoomFactor)
        .Field("countFrom", &Counter::countFrom)
        .Field("textOnEnd", &Counter::textOnEnd);
    registry.Describe<Timer>("Timer");
    registry.Describe<LevelEndText>("LevelEndText")
        .Field("zoomFactor", &LevelEndText::zoomFactor)
        .Field("zoomSpeed", &LevelEndText::zoomSpeed);
    registry.Describe<Popup>("Popup")
        .Field("popupTime", &Popup::popupTime)
        .Field("distance", &Popup::distance)
        .Field("speedUp", &Popup::speedUp);
    // strength is left out because it is running state: Kick raises it and OnLateFrame lets it
    // settle.
    registry.Describe<CameraShake>("CameraShake")
        .Field("maxShare", &CameraShake::maxShare)
        .Field("settleRate", &CameraShake::settleRate)
        .Field("frequency", &CameraShake::frequency);
    registry.Describe<ImpactFlash>("ImpactFlash")
        .Field("peakAlpha", &ImpactFlash::peakAlpha)
        .Field("fadeTime", &ImpactFlash::fadeTime);
    registry.Describe<KnockoutReplay>("KnockoutReplay")
        .Field("secondsBefore", &KnockoutReplay::secondsBefore)
        .Field("secondsAfter", &KnockoutReplay::secondsAfter)
        .Field("playbackSpeed", &KnockoutReplay::playbackSpeed)
        .Field("caption", &KnockoutReplay::caption);
}

} // namespace Game
