/*
 * Plays a recorded fight back at a chosen speed and draws the controls over it. Advance is the way
 * in: it makes sure a viewer is in the scene, feeds it clicks and keys, then spends scaled real
 * time on the fight's recorded frames. Click handlers and keys change just a few flags and
 * settings, which Advance reads afterwards. Speed, pause and the time budget are static, so they
 * outlive the viewer object, while the restart, leave and marker flags belong to one viewer.
 */
#include "game/replay/ReplayViewer.h"

#include "engine/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Words.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/replay/Replays.h"

#include <algorithm>
#include <cstdio>

namespace Game {

namespace {

// However slow the display, a frame of the display shows at most this many of the fight's.
constexpr int MostFramesAtOnce = 16;

// Quarter and half speed need their decimals (0.25 gives "0.25x", 0.5 gives "0.50x"); from one up
// the number is rounded to a whole, so a new speed of 1.25 would read "1x".
std::string SpeedWords(float speed) {
    char text[16];
    std::snprintf(text, sizeof text, speed < 1.0f ? "%.2fx" : "%.0fx", static_cast<double>(speed));
    return text;
}

std::string Clock(double seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

ReplayViewer* Find(Engine::Runtime& runtime) {
    return runtime.GetScene().FindFirst<ReplayViewer>();
}

} // namespace

void ReplayViewer::Register(Engine::ComponentRegistry& registry) {
    registry.Describe<ReplayViewer>("ReplayViewer")
        .Field("speedText", &ReplayViewer::speedText)
        .Field("timeText", &ReplayViewer::timeText)
        .Field("messageText", &ReplayViewer::messageText)
        .Field("pauseLabel", &ReplayViewer::pauseLabel)
        .Field("timeline", &ReplayViewer::timeline)
        .Field("timelineFill", &ReplayViewer::timelineFill)
        .Field("markerTemplate", &ReplayViewer::markerTemplate)
        .Operation("onPauseClick", &ReplayViewer::onPauseClick)
        .Operation("onSlowerClick", &ReplayViewer::onSlowerClick)
        .Operation("onFasterClick", &ReplayViewer::onFasterClick)
        .Operation("onRestartClick", &ReplayViewer::onRestartClick)
        .Operation("onLeaveClick", &ReplayViewer::onLeaveClick);
}

void ReplayViewer::OnLateFrame(float) {
    Show();
}

// Advance calls this on each display frame, so an existing viewer must end it early or copies
// would pile up. Without the template no viewer appears, and the fight still plays.
void ReplayViewer::AddTo(Engine::Runtime& runtime) {
    if (Find(runtime)) {
        return;
    }
    if (const Engine::SceneObject* original = runtime.Templates().Get(TemplateName)) {
        runtime.Instantiate(*original);
    }
}

void ReplayViewer::onPauseClick() {
    paused_ = !paused_;
}

void ReplayViewer::onSlowerClick() {
    // The index is unsigned: taking one from 0 would wrap to a huge index into Speeds.
    speed_ = speed_ > 0 ? speed_ - 1 : 0;
}

void ReplayViewer::onFasterClick() {
    speed_ = std::min(speed_ + 1, Speeds.size() - 1);
}

void ReplayViewer::onRestartClick() {
    // Just noted here; Act does the work once the input has been dispatched, so the scene is not
    // replaced in the middle of its own click.
    restart_ = true;
}

void ReplayViewer::onLeaveClick() {
    leave_ = true;
}

void ReplayViewer::Keys() {
    const Engine::Input& input = Engine::Input::Global();
    if (input.KeyPressed("space")) {
        onPauseClick();
    }
    if (input.KeyPressed("-") || input.KeyPressed("left")) {
        onSlowerClick();
    }
    if (input.KeyPressed("=") || input.KeyPressed("right") || input.KeyPressed("keypad +")) {
        onFasterClick();
    }
    if (input.KeyPressed("r")) {
        onRestartClick();
    }
    if (input.BackPressed()) {
        onLeaveClick();
    }
}

// A restart plays the fight again from its first frame; leaving gives the player's game back at the menu.
void ReplayViewer::Act(Engine::Runtime& runtime) {
    Replays* replays = Replays::Current();
    // Leaving wins if both flags were set in the same display frame.
    if (leave_) {
        replays->StopPlaying();
        runtime.SetTimeScale(1.0f);
        runtime.Scenes().LoadNow("MainMenu");
        return;
    }
    if (restart_) {
        // Copied out first, because PlayingFight points at a fight that Replays holds and Play is
        // about to replace.
        FightReplay fight = *replays->PlayingFight();
        budget_ = 0.0;
        replays->Play(std::move(fight));
    }
}

bool ReplayViewer::Advance(Engine::Runtime& runtime, double realSeconds) {
    Replays* replays = Replays::Current();
    if (!replays || !replays->Playing()) {
        return false;
    }
    AddTo(runtime);
    Engine::Input& input = Engine::Input::Global();
    // The viewer's canvas lies over the fight's and keeps every press from it; then the fight's frames see
    // none of this display frame's presses or keys, as it saw none of the viewer's when it was played.
    Engine::Canvas::DispatchInput(runtime.GetScene(), input);
    if (ReplayViewer* viewer = Find(runtime)) {
        viewer->Keys();
        if (viewer->leave_ || viewer->restart_) {
            input.BeginFrame();
            viewer->Act(runtime);
            return false;
        }
    }
    input.BeginFrame();
    int ran = 0;
    if (!paused_ && !replays->PlayedToEnd()) {
        // The budget is fight time owed to the screen. A display frame of 1/60 s at 4x adds about
        // 0.067 s, some four recorded frames of 1/60 s; at 0.25x it takes about four display
        // frames to earn one. The cap of half a second keeps a long stall from being replayed in a
        // rush.
        budget_ = std::min(budget_ + realSeconds * static_cast<double>(Speeds[speed_]), 0.5);
        const FightReplay& fight = *replays->PlayingFight();
        // The end is tested before frameTimes is indexed, which keeps the index within the
        // recording. Budget left over waits for the next display frame.
        while (ran < MostFramesAtOnce && !replays->PlayedToEnd() &&
               budget_ >= static_cast<double>(fight.frameTimes[replays->FramesPlayed()])) {
            budget_ -= static_cast<double>(fight.frameTimes[replays->FramesPlayed()]);
            runtime.Frame(0.0f);
            ++ran;
        }
    }
    // Looked up afresh, since the frames just run may have changed the scene. Showing here also
    // refreshes the labels while paused, when no fight frame runs to call OnLateFrame.
    if (ReplayViewer* viewer = Find(runtime)) {
        viewer->Show();
    }
    return ran > 0;
}

void ReplayViewer::MarkKnockouts() {
    const FightReplay* fight = Replays::Current()->PlayingFight();
    // Relies on Show having checked that Replays exists. The flag is set after these tests, so a
    // call that comes too early is simply tried again.
    if (marked_ || !fight || !timeline || !markerTemplate || fight->FrameCount() == 0) {
        return;
    }
    marked_ = true;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    for (const FightReplay::Knockout& knockout : fight->knockouts) {
        Engine::SceneObject* marker = runtime.Instantiate(*markerTemplate, &timeline->Object());
        marker->SetActive(true);
        if (auto* rect = marker->GetComponent<Engine::RectTransform>()) {
            // Both anchors get the same share of the width, so a knock-out at frame 300 of 1200
            // sits at 0.25 however wide the timeline is.
            const float at = static_cast<float>(knockout.frame) / static_cast<float>(fight->FrameCount());
            rect->anchorMin = {at, rect->anchorMin.y};
            rect->anchorMax = {at, rect->anchorMax.y};
        }
    }
}

void ReplayViewer::Show() {
    const Replays* replays = Replays::Current();
    const FightReplay* fight = replays ? replays->PlayingFight() : nullptr;
    if (!fight) {
        return;
    }
    MarkKnockouts();
    // Adds up recorded frame times, not time spent watching, so the clock is independent of the
    // viewing speed.
    double shown = 0.0;
    for (size_t i = 0; i < replays->FramesPlayed() && i < fight->FrameCount(); ++i) {
        shown += static_cast<double>(fight->frameTimes[i]);
    }
    if (timeText) {
        timeText->text = Clock(shown) + " / " + Clock(fight->Seconds());
    }
    if (speedText) {
        speedText->text = SpeedWords(Speeds[speed_]);
    }
    if (pauseLabel) {
        pauseLabel->text = Engine::Words::Get(paused_ ? "ReplayPlay" : "ReplayPause");
    }
    if (timelineFill) {
        // Counted in frames rather than seconds, the same measure as the markers, so the fill
        // reaches a marker when its knock-out plays.
        const float share = fight->FrameCount() > 0 ? static_cast<float>(replays->FramesPlayed()) /
                                                          static_cast<float>(fight->FrameCount())
                                                    : 0.0f;
        timelineFill->anchorMax = {std::clamp(share, 0.0f, 1.0f), timelineFill->anchorMax.y};
    }
    if (messageText) {
        const bool ended = replays->PlayedToEnd();
        // The final hash describes the pose after the last frame, so it is compared only once the
        // fight has ended; a mismatch replaces the "ended" message.
        const bool astray = replays->WentAstray() ||
                            (ended && Engine::Runtime::Current().Physics().PoseHash() != fight->finalHash);
        messageText->text = astray  ? Engine::Words::Get("ReplayAstray")
                            : ended ? Engine::Words::Get("ReplayEnded")
                                    : "";
        messageText->Object().SetActive(!messageText->text.empty());
    }
}

} // namespace Game
