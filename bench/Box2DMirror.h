#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace Bench {

// A bare copy of a world's bodies, fixtures and joints with no game on top: what Box2D alone costs for the
// same fight. The game's contact filter still decides which fixtures collide (a fighter's own parts never
// do), asked about the original fixtures, so the floor pays for the same test and finds the same pairs.
class MirrorWorld {
public:
    // A body the game steers with the computer's chase, and the body it chases.
    struct Steered {
        const b2Body* body;
        const b2Body* target;
        float liftForce;
        float moveForce;
    };

    MirrorWorld(b2World& original, const std::vector<Steered>& steered);

    // One fixed step: the steered bodies are pushed as the computer's steering pushes them, then the world
    // steps with the game's iterations.
    void Step(float stepTime, int velocityIterations, int positionIterations);
    b2World& World() { return *world_; }
    int AwakeBodies() const;

private:
    class Filter : public b2ContactFilter {
    public:
        b2ContactFilter* original = nullptr;
        std::unordered_map<const b2Fixture*, b2Fixture*> originals;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };
    struct Push {
        b2Body* body;
        b2Body* target;
        float liftForce;
        float moveForce;
    };

    Filter filter_;
    std::unique_ptr<b2World> world_;
    std::vector<Push> pushes_;
};

} // namespace Bench
