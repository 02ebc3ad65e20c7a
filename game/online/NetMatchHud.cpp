/*
 * Builds and refreshes the text shown over a match with another device. AddTo hangs one object
 * under the scene's HUD canvas with two texts below it, a status line and a connection line, and
 * keeps handles to both. From then on OnFrame asks the current NetMatch for its state, passes the
 * back key on to it and rewrites both texts from the answers, so no match state is kept here. A
 * frame without a current match, or with either text gone, changes nothing.
 */
#include "game/online/NetMatchHud.h"

#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Words.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PadFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/level/HudLayers.h"
#include "game/online/NetMatch.h"

namespace Game {

namespace {

// The same point serves as both anchors and as pivot, so size is the box's own size and the box
// lines up with that point of its parent.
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
    // Four marks come out whatever the count: 2 gives two rising blocks and two dots, 0 or less
    // gives four dots, and more than 4 gives four blocks without reading past the array.
    for (int i = 0; i < 4; ++i) {
        text += i < bars ? full[i] : "\u00b7";
    }
    return text;
}

// Gives a localisation key, not the word itself; QualityMark looks the word up. A count of 0 or
// below falls through to the last key.
const char* QualityKey(int bars) {
    return bars >= 3 ? "NetGood" : bars == 2 ? "NetFair" : bars == 1 ? "NetPoor" : "NetNoLink";
}

} // namespace

std::string NetMatchHud::QualityMark(int bars, bool withWord) {
    return withWord ? Bars(bars) + "  " + Engine::Words::Get(QualityKey(bars)) : Bars(bars);
}

void NetMatchHud::Register(Engine::ComponentRegistry& registry) {
    registry.Describe<NetMatchHud>("NetMatchHud");
}

void NetMatchHud::AddTo(Engine::Scene& scene) {
    Engine::Canvas* canvas = HudLayers::SceneCanvas(scene);
    if (!canvas) {
        return;
    }
    Engine::SceneObject* object = scene.CreateObject("NetMatch", &canvas->Object());
    // Stretched over its parent, so the anchors of the two texts are fractions of the whole
    // canvas.
    object->AddComponent<Engine::RectTransform>()->Stretch();
    auto* hud = object->AddComponent<NetMatchHud>();
    hud->status_ = AddText(scene, *object, "Status", {0.5f, 0.62f}, {1600.0f, 120.0f},
                           Engine::TextAlignment::MiddleCenter, 48.0f);
    // Under the fight's clock, clear of the steering hint at the top and the fighters' names.
    hud->bars_ = AddText(scene, *object, "Connection", {0.03f, 0.87f}, {640.0f, 48.0f},
                         Engine::TextAlignment::UpperLeft, 30.0f);
    hud->bars_->wrap = false;
}

void NetMatchHud::OnFrame(float /*deltaTime*/) {
    NetMatch* match = NetMatch::Current();
    if (!match || !status_ || !bars_) {
        return;
    }
    const bool playing = match->GetPhase() == NetMatch::Phase::Playing;
    // The pad steers the fighter through the whole match, which has no pause.
    if (playing) {
        Engine::PadFocus::Global().StandAside();
    }
    if (playing && Engine::Input::Global().BackPressed()) {
        match->AskToLeave(false);
    }
    const int bars = match->QualityBars();
    bars_->text = QualityMark(bars);
    // Counts 1 and 0 share the red; the word beside the bars still tells them apart.
    bars_->color = bars >= 3   ? Engine::Color{0.4f, 0.9f, 0.4f, 1.0f}
                   : bars == 2 ? Engine::Color{0.95f, 0.8f, 0.3f, 1.0f}
                               : Engine::Color{0.95f, 0.35f, 0.3f, 1.0f};
    if (!playing) {
        // The result screen words how the match ended.
        status_->text = "";
    } else if (match->LeaveQuestion()[0] != '\0') {
        // The question and the waiting notice share one text, and the question wins when both
        // apply.
        status_->text = Engine::Words::Get(match->LeaveQuestion());
    } else {
        status_->text = match->Waiting() ? Engine::Words::Get("NetWaiting") : "";
    }
}

} // namespace Game
