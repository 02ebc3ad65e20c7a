#pragma once

#include <optional>
#include <string>

namespace Engine {
class Settings;
}

namespace Services {

// Links to a game's page in the app store, built only from a checked id. Two forms are opened and
// nothing else: the store app's own "<scheme>://details?id=<id>" and the web page
// "https://<host>/store/apps/details?id=<id>" (scheme and host from the settings "store.*").
class StoreLink {
public:
    explicit StoreLink(const Engine::Settings& settings);

    // Letters, digits, dots and underscores, at most 150 of them.
    static bool IsValidId(const std::string& id);

    std::optional<std::string> StoreAppAddress(const std::string& id) const;
    std::optional<std::string> WebPageAddress(const std::string& id) const;
    // The form the platform opens: the store app where there is one, the web page elsewhere.
    std::optional<std::string> AddressFor(const std::string& id) const;
    bool IsAllowed(const std::string& url) const;

    // Opens the page of the game with this id; a bad id is a warning and nothing opens.
    bool OpenGame(const std::string& id) const;
    // Opens an address only when it is exactly one of the two forms.
    bool Open(const std::string& url) const;

private:
    std::string scheme_;
    std::string host_;
    bool preferStoreApp_ = false;
};

} // namespace Services
