#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <utility>
#include <vector>

namespace Game {

class DamageDealer;

// Put on a fighter by the power-up booster: its body strikers hit harder for a while, and then each gets back
// the power it had before, whatever that was.
class PowerUp : public Engine::Component {
public:
    // Raises the strikers of the fighter's tree that are not held weapons; a power-up still running is
    // lengthened, and the powers kept are those from before the first one.
    std::vector<DamageDealer*> Begin(float hitPower, float seconds);
    void End();
    bool Running() const { return !kept_.empty(); }

    // Strikes of the body and of a composite weapon's parts; a held weapon's own dealer keeps its power.
    static bool IsBodyStriker(const DamageDealer& dealer);

private:
    Engine::Sequence EndAfter(float seconds);

    std::vector<std::pair<Engine::Handle<DamageDealer>, float>> kept_;
};

} // namespace Game
