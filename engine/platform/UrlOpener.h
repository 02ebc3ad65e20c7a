#pragma once

#include <functional>
#include <string>

namespace Engine {

// Hands an address to the device (the store app or the browser). The caller decides which addresses
// are fit to open; this only refuses what no handler should ever see (spaces, control characters,
// no scheme), and never goes through a shell.
class UrlOpener {
public:
    using Handler = std::function<bool(const std::string& url)>;

    // False, with a log line, when the address was refused or the device could not open it.
    static bool Open(const std::string& url);
    // Tests and headless runs record addresses instead of opening them; an empty handler restores the device.
    static void SetHandler(Handler handler);
};

} // namespace Engine
