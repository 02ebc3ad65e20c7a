#pragma once

#include <string>

namespace Engine {

// Named axes from -1 to 1 that the game steers by: "P1Horizontal", "P1Vertical", "P2Horizontal" and
// "P2Vertical". A held on-screen joystick that publishes an axis answers first; otherwise a scripted
// value (replays, bots) if one is set; otherwise the keys and pads: player 1 on W A S D and the first
// pad's left stick, player 2 on the arrow keys and the second pad.
class InputAxes {
public:
    static float Get(const std::string& name);

    // A joystick's value while a finger holds it; the source withdraws everything it published.
    static void Publish(const std::string& name, float value, const void* source);
    static void Withdraw(const void* source);
    static bool IsPublished(const std::string& name);

    static void SetScripted(const std::string& name, float value);
    static void ClearScripted(const std::string& name);
    static void ClearAllScripted();
    // A replay or a bot writes this axis now, so the keys and pads do not reach it.
    static bool IsScripted(const std::string& name);

    // The keys and pads alone; zero for a name they do not drive.
    static float DeviceAxis(const std::string& name);

    // Nothing published and nothing scripted, as at start.
    static void Reset();
};

} // namespace Engine
