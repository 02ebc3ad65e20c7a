/*
 * Adds up physics step time while the level is active and not completed, and rewrites the text
 * field after each counted step. LevelManager reads the same running value every frame for the
 * level report.
 */
#include "game/hud/Timer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/level/LevelManager.h"
#include "game/style/TextColor.h"

#include <cstdio>

namespace Game {

void Timer::OnFirstFrame() {
    timeTextField = Object().GetComponentInChildren<Engine::UIText>();
    // Shows the starting value at once, since no step counts until the level is active.
    ShowTime();
    const Engine::Color color = TextColor::Current();
    if (timeTextField) {
        timeTextField->color = color;
    }
    // The label beside the time.
    if (Engine::SceneObject* parent = Object().Parent()) {
        if (auto* label = parent->GetComponent<Engine::UIText>()) {
            label->color = color;
        }
    }
}

void Timer::OnPhysicsStep(float stepTime) {
    const LevelManager* level = LevelManager::Instance();
    if (!level || level->Completed || !level->Active) {
        return;
    }
    time += stepTime;
    ShowTime();
}

void Timer::ShowTime() {
    if (timeTextField) {
        char text[32];
        // One decimal, so 83.46 reads 83.5; snprintf cuts anything longer than the buffer.
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(time));
        timeTextField->text = text;
    }
}

} // namespace Game
