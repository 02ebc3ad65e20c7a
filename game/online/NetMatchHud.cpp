#include "game/online/NetMatchHud.h"

#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/hud/HudLayers.h"
#include "game/online/NetMatch.h"

namespace Game {

namespace {

Engine::UIText* AddText(Engine::Scene& scene, Engine::SceneObject& parent, const char* name,
                        Engine::Vector2 anchor, Engine::Vector2 size, Engine::TextAlignment alignment,
                        float fontSize) {
    Engine::SceneObject* object = scene.CreateObject(name, &parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = anchor;
    rect->sizeDelta = size;
    auto* text = object->AddComponent<Engine::UIText>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->outlineWidth = 2.0f;
    return text;
}

// Round trip in bars, as a phone shows its signal.
std::string Bars(int bars) {
    static const char* const full[] = {"\u2582", "\u2584", "\u2586", "\u2588"};
    std::string text;
    for (int i = 0; i < 4; ++i) {
        text += i < bars ? full[i] : "\u00b7";
    }
    return text;
}

} // namespace

void NetMatchHud::Register(Engine::ComponentRegistry& registry) {
    registry.Describe<NetMatchHud>("NetMatchHud");
}

void NetMatchHud::AddTo(Engine::Scene& scene) {
    Engine::Canvas* canvas = HudLayers::SceneCanvas(scene);
    if (!canvas) {
        return;
    }
    Engine::SceneObject* object = scene.CreateObject("NetMatch", &canvas->Object());
    object->AddComponent<Engine::RectTransform>()->Stretch();
    auto* hud = object->AddComponent<NetMatchHud>();
    hud->status_ = AddText(scene, *object, "Status", {0.5f, 0.62f}, {900.0f, 90.0f},
                           Engine::TextAlignment::MiddleCenter, 48.0f);
    hud->bars_ = AddText(scene, *object, "Connection", {0.5f, 0.97f}, {160.0f, 50.0f},
                         Engine::TextAlignment::UpperCenter, 30.0f);
}

void NetMatchHud::OnFrame(float /*deltaTime*/) {
    const NetMatch* match = NetMatch::Current();
    if (!match || !status_ || !bars_) {
        return;
    }
    const double now = Engine::Runtime::Current().GetTime().realTime;
    const bool playing = match->GetPhase() == NetMatch::Phase::Playing;
    if (playing && Engine::Input::Global().BackPressed()) {
        if (now - askedAt_ < AskToLeaveSeconds) {
            NetMatch::RequestLeave();
        }
        askedAt_ = now;
    }
    const int bars = match->QualityBars();
    bars_->text = Bars(bars);
    bars_->color = bars >= 3   ? Engine::Color{0.4f, 0.9f, 0.4f, 1.0f}
                   : bars == 2 ? Engine::Color{0.95f, 0.8f, 0.3f, 1.0f}
                               : Engine::Color{0.95f, 0.35f, 0.3f, 1.0f};
    if (!playing) {
        const NetMatch::Outcome outcome = match->GetOutcome();
        // A decided fight has its own banner and result screen; the match's word stands for the rest.
        const bool decided = outcome == NetMatch::Outcome::Won || outcome == NetMatch::Outcome::Lost;
        status_->text = decided ? "" : NetMatch::Words(outcome);
    } else if (now - askedAt_ < AskToLeaveSeconds) {
        status_->text = "Leave the match? Back again to leave";
    } else {
        status_->text = match->Waiting() ? "Waiting for opponent" : "";
    }
}

} // namespace Game
