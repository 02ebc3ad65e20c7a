#include "game/hud/Timer.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/level/LevelManager.h"
#include "game/style/TextColor.h"

#include <cmath>
#include <cstdio>
#include <limits>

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

// The text shows tenths, so it changes every fifth step: it is only written out when the tenths it shows
// change. Within a millionth of a tenth of a tie the formatter's own rounding decides, so there it is always
// written out.
void Timer::ShowTime() {
    Engine::UIText* field = timeTextField.Get();
    if (!field) {
        return;
    }
    const double tenths = static_cast<double>(time) * 10.0;
    const bool nearTie = std::abs(tenths - std::floor(tenths) - 0.5) < 1e-6;
    const double shown = std::floor(tenths + 0.5);
    if (!nearTie && field == shownOn_ && shown == shownTenths_) {
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(time));
    field->text = text;
    shownOn_ = field;
    shownTenths_ = nearTie ? std::numeric_limits<double>::quiet_NaN() : shown;
}

} // namespace Game
