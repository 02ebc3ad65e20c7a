#pragma once

#include "engine/core/Handle.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Game {

class StickMan;

// The fight's sections of the run report: the outcome ("level") and every fighter that took part
// ("fighters"). A fighter stays listed with its last values after its body has left the scene.
class LevelReport {
public:
    // Adds fighters not seen before, in the order given.
    void Enlist(const std::vector<StickMan*>& fighters);
    void Write(bool completed, bool isWin, float time);

    // The hero number of a fighter made from the template "HeroN" (copies may add a suffix); -1 otherwise.
    static int HeroNumber(const std::string& objectName);

private:
    struct Entry {
        Engine::Handle<StickMan> fighter;
        int hero = -1;
        bool enemy = false;
        float hp = 0.0f;
        float maxHP = 0.0f;
        bool dead = false;
    };

    void Refresh(Entry& entry) const;

    std::vector<Entry> entries_;
    // The entries whose fighters were in the scene when last enlisted.
    std::vector<size_t> live_;
    // Entries whose fighters left the scene since the last write.
    std::vector<size_t> leaving_;
    // How many entries the report's list holds.
    size_t written_ = 0;
};

} // namespace Game
