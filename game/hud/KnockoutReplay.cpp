/*
 * Records body poses and health into rings by physics step, then replays the stretch around the
 * deciding step. OnPhysicsStep adopts bodies and fighters, notes the decision in decided_ and
 * stops recording a little later. Play saves the present state and stops time, OnFrame moves a
 * fractional playhead through ShowStep, and Finish restores what Play saved. Step numbers keep
 * counting up; only Slot and HealthSlot wrap them to ring rows. A track's index must stay fixed,
 * since the pose ring and rest_ are both addressed by it.
 */
#include "game/hud/KnockoutReplay.h"

#include "engine/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "game/ai/EnemyAI.h"
#include "game/camera/Camera2DFollow.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/hud/CameraShake.h"
#include "game/hud/HPIndicator.h"
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace Game {

Engine::Handle<KnockoutReplay> KnockoutReplay::instance;

namespace {

// Fighters that arrive later (endless waves) are looked for this often, in physics steps.
constexpr int RescanSteps = 25;
// One step more than the window, so the step after the last shown one is there to blend toward.
constexpr int64_t SpareSteps = 2;

Engine::Runtime& Run() {
    return Engine::Runtime::Current();
}

// Rounds up so a span is never cut short: 0.05 s at a fixed step of 0.02 s is 2.5 steps, hence 3.
int64_t StepsOf(float seconds) {
    return static_cast<int64_t>(std::ceil(seconds / Run().GetTime().fixedStep));
}

} // namespace

KnockoutReplay* KnockoutReplay::Instance() {
    return Engine::Singleton::Find(instance);
}

// recorded_ passes decided_ once the deciding step itself is stored, which Focus needs to read.
// The steps after it may still be coming in.
bool KnockoutReplay::Available() const {
    return decided_ >= 0 && recorded_ > decided_ && !tracks_.empty();
}

void KnockoutReplay::OnFirstFrame() {
    // If the two spans together take 90 steps, the ring gets 92 rows.
    capacity_ = StepsOf(secondsBefore + secondsAfter) + SpareSteps;
    tracks_.reserve(MaxBodies);
    rest_.resize(MaxBodies);
    ring_.resize(static_cast<size_t>(capacity_) * MaxBodies);
    fighters_.reserve(MaxFighters);
    healthRing_.resize(static_cast<size_t>(capacity_) * MaxFighters);
    if (caption) {
        caption->SetActive(false);
    }
    WriteReport();
}

void KnockoutReplay::OnPhysicsStep(float /*stepTime*/) {
    // A capacity of 0 means OnFirstFrame has not run yet, and the modulo in Slot would divide by
    // zero.
    if (playing_ || capacity_ == 0) {
        return;
    }
    const LevelManager* level = LevelManager::Instance();
    if (decided_ < 0 && level && level->Completed) {
        // The number of the step that Record stores later in this same call. It is set once and
        // never moves.
        decided_ = recorded_;
        WriteReport();
    }
    // With the decision at step 100 and 30 steps after it, step 130 is the last one stored and
    // recorded_ rests at 131. Recording on would overwrite the steps before the blow.
    if (decided_ >= 0 && recorded_ > decided_ + StepsOf(secondsAfter)) {
        return;
    }
    // The counter starts at 0, so the very first step already looks. The look comes before Record,
    // so the step written into since is filled in the same call. After the decision the set of
    // tracks stays as it is.
    if (decided_ < 0 && --stepsToRescan_ <= 0) {
        stepsToRescan_ = RescanSteps;
        FollowFighters();
    }
    Record();
    // True once, when the deciding step has just been stored and Available can turn true. Without
    // a decision it would need recorded_ to be 0, which Record has already passed.
    if (recorded_ == decided_ + 1) {
        WriteReport();
    }
}

// Through the level's lists of controllers, which the endless waves keep up to date, and down each fighter's
// tree by hand, so the look allocates nothing.
void KnockoutReplay::FollowFighters() {
    const LevelManager* level = LevelManager::Instance();
    if (!level) {
        return;
    }
    for (const Engine::Handle<PlayerController>& player : level->players) {
        if (player) {
            AdoptTree(*player->Object().Root());
            AdoptFighter(*player->Object().Root());
        }
    }
    for (const Engine::Handle<EnemyAI>& enemy : level->enemies) {
        if (enemy) {
            AdoptTree(*enemy->Object().Root());
            AdoptFighter(*enemy->Object().Root());
        }
    }
}

// A root without a StickMan is ignored, and a fighter already listed keeps its entry and its
// since.
void KnockoutReplay::AdoptFighter(Engine::SceneObject& root) {
    StickMan* fighter = root.GetComponent<StickMan>();
    if (!fighter) {
        return;
    }
    Fighter* free = nullptr;
    for (Fighter& each : fighters_) {
        if (each.fighter.Get() == fighter) {
            return;
        }
        if (!free && !each.fighter) {
            free = &each;
        }
    }
    if (!free) {
        if (fighters_.size() == MaxFighters) {
            return;
        }
        free = &fighters_.emplace_back();
    }
    free->fighter = fighter;
    free->since = recorded_;
}

// An inactive object's own body is left out, but its children are still visited.
void KnockoutReplay::AdoptTree(Engine::SceneObject& object) {
    if (auto* body = object.GetComponent<Engine::RigidBody>(); body && object.ActiveSelf()) {
        Adopt(body);
    }
    for (Engine::SceneObject* child : object.Children()) {
        AdoptTree(*child);
    }
}

// A body takes the place of one that has left the scene, so the ring's layout never changes.
void KnockoutReplay::Adopt(Engine::RigidBody* body) {
    Track* free = nullptr;
    for (Track& track : tracks_) {
        const Engine::RigidBody* tracked = track.body.Get();
        if (tracked == body) {
            return;
        }
        // Only remembered here, not taken: the body may stand further down the list, and taking
        // the place at once would track it twice.
        if (!free && !tracked) {
            free = &track;
        }
    }
    if (!free) {
        if (tracks_.size() == MaxBodies) {
            return;
        }
        free = &tracks_.emplace_back();
    }
    free->body = body;
    free->line = body->Object().GetComponent<Engine::LineRenderer>();
    // Older rows at this index may hold poses of the body that was here before; since keeps them
    // from being shown for this one.
    free->since = recorded_;
}

// Each row holds MaxBodies poses. With 92 rows, step 100 falls in row 8, so track 3 is at 8 * 64 +
// 3 = 515.
Engine::Pose& KnockoutReplay::Slot(int64_t step, size_t track) {
    return ring_[static_cast<size_t>(step % capacity_) * MaxBodies + track];
}

float& KnockoutReplay::HealthSlot(int64_t step, size_t fighter) {
    return healthRing_[static_cast<size_t>(step % capacity_) * MaxFighters + fighter];
}

void KnockoutReplay::Record() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (const Engine::RigidBody* body = tracks_[i].body.Get()) {
            Slot(recorded_, i) = {body->Position(), body->Rotation()};
        }
    }
    for (size_t i = 0; i < fighters_.size(); ++i) {
        if (const StickMan* fighter = fighters_[i].fighter.Get()) {
            HealthSlot(recorded_, i) = fighter->maxHP > 0.0f ? fighter->CurHP / fighter->maxHP : 0.0f;
        }
    }
    ++recorded_;
}

void KnockoutReplay::Play() {
    if (playing_ || !Available()) {
        return;
    }
    last_ = recorded_ - 1;
    // The latest of three bounds: the start of the wanted window, the rows not yet overwritten,
    // and step 0. With 92 rows, a decision at 100, 60 steps before it and recorded_ at 131, the
    // first two both give 40. A decision at step 20 would start at 0.
    first_ = std::max({decided_ - StepsOf(secondsBefore), recorded_ - capacity_ + 1, int64_t{0}});
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (const Engine::RigidBody* body = tracks_[i].body.Get()) {
            // Must be saved before ShowStep teleports the bodies.
            rest_[i] = body->Save();
        }
        if (const Engine::LineRenderer* line = tracks_[i].line.Get()) {
            tracks_[i].lineShown = line->visible;
        }
    }
    // Done before the camera position is saved, or the shake's offset would be saved with it.
    if (CameraShake* shake = CameraShake::Instance()) {
        shake->Settle();
    }
    savedTimeScale_ = Run().TimeScale();
    Run().SetTimeScale(0.0f);
    if (Camera2DFollow* camera = Camera2DFollow::Find()) {
        // Through the framing's own offset: the battle camera sets its position again every frame.
        savedCamera_ = camera->Object().Position();
        savedViewOffset_ = camera->viewOffset;
        const Engine::Vector2 focus = Focus(decided_);
        camera->viewOffset = camera->viewOffset + (focus - savedCamera_);
        camera->Object().SetPosition(focus);
    }
    if (caption) {
        caption->SetActive(true);
    }
    playing_ = true;
    playhead_ = static_cast<double>(first_);
    framesShown_ = 0;
    ShowStep(playhead_);
    WriteReport();
}

// The middle of every recorded part at that step: both fighters at the moment of the blow.
Engine::Vector2 KnockoutReplay::Focus(int64_t step) {
    Engine::Vector2 sum;
    int count = 0;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        // Bodies that have gone, or that joined after this step, have no pose to count.
        if (tracks_[i].body && tracks_[i].since <= step) {
            sum = sum + Slot(step, i).position;
            ++count;
        }
    }
    // With nothing to average the view stays put, so Play must set savedCamera_ before calling
    // this.
    return count > 0 ? sum / static_cast<float>(count) : savedCamera_;
}

void KnockoutReplay::OnFrame(float /*deltaTime*/) {
    if (!playing_) {
        return;
    }
    const Engine::Time& time = Run().GetTime();
    // It plays in real time, and an ad over it holds it like the rest of the game.
    if (time.covered) {
        return;
    }
    // The playhead counts steps, not seconds: a frame of 0.04 s at speed 0.3 and a fixed step of
    // 0.02 s advances it by 0.6.
    playhead_ += static_cast<double>(time.unscaledDeltaTime * playbackSpeed / time.fixedStep);
    if (playhead_ >= static_cast<double>(last_)) {
        Finish();
        return;
    }
    ShowStep(playhead_);
}

void KnockoutReplay::ShowStep(double step) {
    const int64_t from = static_cast<int64_t>(std::floor(step));
    // At 40.25 a part stands a quarter of the way from step 40 to step 41. The limit keeps the
    // blend from reading past the last recorded step.
    const int64_t to = std::min(from + 1, last_);
    const float blend = static_cast<float>(step - static_cast<double>(from));
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Engine::RigidBody* body = tracks_[i].body.Get();
        if (body && tracks_[i].since <= from) {
            body->TeleportTo(Engine::Pose::Lerp(Slot(from, i), Slot(to, i), blend));
        }
        if (Engine::LineRenderer* line = tracks_[i].line.Get()) {
            // Before the deciding step each line is shown; from it on, each is as Play found it.
            line->visible = from < decided_ || tracks_[i].lineShown;
        }
    }
    ShowHealth(from);
    ++framesShown_;
}

// The bars as they stood at that step; at the end, -1, as they stand now.
void KnockoutReplay::ShowHealth(int64_t step) {
    for (size_t i = 0; i < fighters_.size(); ++i) {
        StickMan* fighter = fighters_[i].fighter.Get();
        HealthBar* bar = fighter ? fighter->_hpIndicator.Get() : nullptr;
        if (!bar) {
            continue;
        }
        const bool recorded = step >= 0 && fighters_[i].since <= step;
        bar->SetHPValue(recorded                ? HealthSlot(step, i)
                        : fighter->maxHP > 0.0f ? fighter->CurHP / fighter->maxHP
                                                : 0.0f);
    }
}

void KnockoutReplay::Finish() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (Engine::RigidBody* body = tracks_[i].body.Get()) {
            // OnPhysicsStep returns early during playback, so no track changes hands and rest_[i]
            // still belongs to this body.
            body->Restore(rest_[i]);
        }
        if (Engine::LineRenderer* line = tracks_[i].line.Get()) {
            line->visible = tracks_[i].lineShown;
        }
    }
    ShowHealth(-1);
    if (Camera2DFollow* camera = Camera2DFollow::Find()) {
        camera->viewOffset = savedViewOffset_;
        camera->Object().SetPosition(savedCamera_);
    }
    if (caption) {
        caption->SetActive(false);
    }
    // Whatever stopped time meanwhile (the pause screen) has had its say by now.
    if (Run().TimeScale() == 0.0f) {
        // A scale other than 0 was set during the replay and is kept.
        Run().SetTimeScale(savedTimeScale_);
    }
    playing_ = false;
    ++plays_;
    WriteReport();
}

void KnockoutReplay::OnLateFrame(float /*deltaTime*/) {
    if (playing_) {
        WriteReport();
    }
}

// Keys already present keep their storage, so the report costs nothing per frame.
void KnockoutReplay::WriteReport() {
    nlohmann::ordered_json& section = Run().GetReport().Section("replay");
    section["available"] = Available();
    section["playing"] = playing_;
    section["plays"] = plays_;
    section["bodies"] = static_cast<int>(tracks_.size());
    section["framesShown"] = framesShown_;
    // Both are 0 until the first Play, and afterwards they keep the range of the latest replay.
    section["stepsShown"] = static_cast<int>(last_ - first_);
}

} // namespace Game
