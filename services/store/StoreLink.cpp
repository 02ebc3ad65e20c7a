/*
 * Builds store addresses from a game id and lets an address through to the system only if it
 * matches one of those forms. The constructor checks the scheme and host once and empties a bad
 * one, which switches its form off everywhere. OpenGame builds an address and still hands it to
 * Open, so both ways in pass the same check.
 */
#include "services/store/StoreLink.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace Services {

namespace {

bool IsSchemeName(const std::string& scheme) {
    return !scheme.empty() && scheme.size() <= 32 && scheme != "http" && scheme != "https" &&
           std::all_of(scheme.begin(), scheme.end(),
                       [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

// A slash, colon or "@" fails the character check, so the setting cannot bring in a path, port or
// user name.
bool IsHostName(const std::string& host) {
    return !host.empty() && host.size() <= 253 && host.front() != '.' && host.front() != '-' &&
           host.find("..") == std::string::npos && std::all_of(host.begin(), host.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return std::islower(byte) || std::isdigit(byte) || c == '.' || c == '-';
           });
}

std::optional<std::string> IdAfter(const std::string& url, const std::string& prefix) {
    // A url that ends right after the prefix has no id and gives nothing, just like one with
    // another prefix.
    if (prefix.empty() || url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    return url.substr(prefix.size());
}

} // namespace

StoreLink::StoreLink(const Engine::Settings& settings)
    : scheme_(settings.GetString("store.scheme")), host_(settings.GetString("store.webHost")),
      preferStoreApp_(settings.GetBool("store.useStoreApp", false)) {
    if (!scheme_.empty() && !IsSchemeName(scheme_)) {
        Engine::Log::Warning("settings: store.scheme \"" + scheme_ +
                             "\" is not a plain scheme name; not used");
        scheme_.clear();
    }
    if (!host_.empty() && !IsHostName(host_)) {
        Engine::Log::Warning("settings: store.webHost \"" + host_ + "\" is not a host name; not used");
        host_.clear();
    }
}

bool StoreLink::IsValidId(const std::string& id) {
    return !id.empty() && id.size() <= 150 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

std::optional<std::string> StoreLink::StoreAppAddress(const std::string& id) const {
    if (scheme_.empty() || !IsValidId(id)) {
        return std::nullopt;
    }
    return scheme_ + "://details?id=" + id;
}

std::optional<std::string> StoreLink::WebPageAddress(const std::string& id) const {
    if (host_.empty() || !IsValidId(id)) {
        return std::nullopt;
    }
    return "https://" + host_ + "/store/apps/details?id=" + id;
}

std::optional<std::string> StoreLink::AddressFor(const std::string& id) const {
    // Without a usable scheme this falls through to the web page; a bad id fails in both forms.
    if (preferStoreApp_) {
        if (std::optional<std::string> address = StoreAppAddress(id)) {
            return address;
        }
    }
    return WebPageAddress(id);
}

bool StoreLink::IsAllowed(const std::string& url) const {
    // The empty check has to come first: the joined prefix would still be "://details?id=", which
    // IdAfter would not see as empty.
    const std::optional<std::string> appId =
        scheme_.empty() ? std::nullopt : IdAfter(url, scheme_ + "://details?id=");
    const std::optional<std::string> webId =
        host_.empty() ? std::nullopt : IdAfter(url, "https://" + host_ + "/store/apps/details?id=");
    // All the text after the prefix must be an id, so "a.b" passes while "a.b&x=1" fails on the
    // "&".
    return (appId && IsValidId(*appId)) || (webId && IsValidId(*webId));
}

bool StoreLink::OpenGame(const std::string& id) const {
    const std::optional<std::string> address = AddressFor(id);
    if (!address) {
        Engine::Log::Warning("No store page to open for the game id \"" + id + "\"");
        return false;
    }
    return Open(*address);
}

bool StoreLink::Open(const std::string& url) const {
    if (!IsAllowed(url)) {
        Engine::Log::Warning("Not opening \"" + url + "\": not a store page of a game");
        return false;
    }
    return Engine::UrlOpener::Open(url);
}

} // namespace Services
