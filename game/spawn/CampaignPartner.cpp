/*
 * Adds a second human fighter to a level that has only player 1. Join first looks through the
 * controllers, then picks a hero and instantiates its template, and finally places, tags and
 * equips the result. The choice of hero and place rests on the fighters found in the scene at that
 * moment. A missing template or player 1 ends the join with a warning, while a missing health bar
 * does not stop it.
 */
#include "game/spawn/CampaignPartner.h"

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "game/combat/Tags.h"
#include "game/control/PlayerController.h"
#include "game/fighter/StickMan.h"
#include "game/hud/HPBarFollow.h"
#include "game/hud/HPIndicator.h"

#include <set>
#include <string>

namespace Game::CampaignPartner {

namespace {

constexpr int HeroCount = 8;
constexpr const char* BarTemplate = "HPBar";
// Far enough from player 1 that the two ragdolls do not tangle at the start and their health bars stand
// apart.
constexpr float Apart = 2.6f;

// The heroes the level's fighters wear, read from their names ("Hero3AI", "Hero3AI (1)").
std::set<int> HeroesInScene(const Engine::Scene& scene) {
    std::set<int> worn;
    for (const StickMan* fighter : scene.FindAll<StickMan>()) {
        const std::string& name = fighter->Object().Name();
        // A single digit is read: "Hero3AI (1)" gives 3, and a name without a digit right after
        // "Hero" is passed over.
        if (name.rfind("Hero", 0) == 0 && name.size() > 4 && name[4] >= '0' && name[4] <= '9') {
            worn.insert(name[4] - '0');
        }
    }
    return worn;
}

// Takes the lowest free number from 1 to 7: with 1, 2 and 4 worn the answer is 3. When all seven
// are worn, hero 1 is used twice.
int PartnerHero(const Engine::Scene& scene) {
    const std::set<int> worn = HeroesInScene(scene);
    for (int hero = 1; hero < HeroCount; ++hero) {
        if (!worn.count(hero)) {
            return hero;
        }
    }
    return 1;
}

// Beside player 1, on the side away from the enemies, so the partner starts behind the front.
Engine::Vector2 PartnerPlace(const Engine::Scene& scene, const Engine::SceneObject& first) {
    float enemies = 0.0f;
    int count = 0;
    for (const StickMan* fighter : scene.FindAll<StickMan>()) {
        if (!fighter->Object().GetComponentInChildren<PlayerController>(true)) {
            enemies += fighter->Object().Position().x;
            ++count;
        }
    }
    const Engine::Vector2 from = first.Position();
    // The mean x of the enemies decides the side. With enemies at 4 and 8 and player 1 at 0, the
    // mean is 6, so the partner stands at -2.6. With no enemies they are taken to be on the right,
    // which also avoids dividing by zero.
    const bool enemiesRight = count == 0 || enemies / static_cast<float>(count) >= from.x;
    return {from.x + (enemiesRight ? -Apart : Apart), from.y};
}

void TagTree(Engine::SceneObject& object, const std::string& tag) {
    object.SetTag(tag);
    for (Engine::SceneObject* child : object.Children()) {
        TagTree(*child, tag);
    }
}

void GiveBar(Engine::Scene& scene, StickMan& partner) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const Engine::SceneObject* original = runtime.Templates().Get(BarTemplate);
    Engine::Canvas* canvas = scene.FindFirst<Engine::Canvas>();
    // Without the template or a canvas the partner simply plays on with no bar from here.
    if (!original || !canvas) {
        return;
    }
    Engine::SceneObject* bar = runtime.Instantiate(*original, &canvas->Object());
    bar->SetName("Player2Bar");
    bar->AddComponent<HPBarFollow>();
    partner._hpIndicator = bar->GetComponent<HPIndicator>();
}

} // namespace

Engine::SceneObject* Join(Engine::Scene& scene) {
    Engine::SceneObject* first = nullptr;
    for (PlayerController* controller : scene.FindAll<PlayerController>()) {
        // The loop runs through all controllers even after player 1 is found, because a second
        // player may come later in the list. This also makes a repeated Join return nothing once a
        // partner's controller is marked.
        if (controller->secondPlayer) {
            return nullptr;
        }
        first = first ? first : controller->Object().Root();
    }
    if (!first) {
        Engine::Log::Warning("CampaignPartner: the level has no player 1 to stand beside");
        return nullptr;
    }
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Chosen before the partner is instantiated, so its own name cannot count as a worn hero.
    const std::string hero = "Hero" + std::to_string(PartnerHero(scene));
    const Engine::SceneObject* original = runtime.Templates().Get(hero);
    if (!original) {
        Engine::Log::Warning("CampaignPartner: no template \"" + hero + "\"");
        return nullptr;
    }
    Engine::SceneObject* partner = runtime.Instantiate(*original);
    partner->SetName("Player2");
    partner->SetPosition(PartnerPlace(scene, *first));
    // The whole tree takes player 1's tag, so the partner's limbs count for the same side as its
    // root.
    TagTree(*partner, first->Tag().empty() ? Tags::Player : first->Tag());
    if (auto* controller = partner->GetComponentInChildren<PlayerController>(true)) {
        controller->secondPlayer = true;
    }
    if (auto* fighter = partner->GetComponent<StickMan>()) {
        if (const auto* leader = first->GetComponent<StickMan>()) {
            fighter->maxHP = leader->maxHP;
        }
        GiveBar(scene, *fighter);
    }
    return partner;
}

} // namespace Game::CampaignPartner
