#pragma once

#include <optional>

namespace Engine {

// Whether the device could reach a network at all: in the browser its online state, on the desktop
// whether any network interface other than loopback is up. Nothing is sent; it is only asked.
class Reachability {
public:
    static bool IsReachable();
    // Tests and headless runs pin the answer; nothing restores the real query.
    static void Override(std::optional<bool> answer);

private:
    static std::optional<bool>& Pinned();
};

} // namespace Engine
