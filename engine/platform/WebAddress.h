#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// An address the game may fetch from: https anywhere, plain http only to this machine (a test's own
// server has no certificate). Anything with a user name, odd characters or another scheme is refused.
struct WebAddress {
    std::string scheme;
    std::string host;
    bool loopback = false;

    // Empty, with the reason in why, for an address the game must not fetch. The match server of a home or
    // a club has no certificate either: allowLocalNetwork lets plain http reach private IPv4 addresses
    // (10/8, 172.16/12, 192.168/16), never the open internet.
    static std::optional<WebAddress> Parse(const std::string& url, std::string* why = nullptr,
                                           bool allowLocalNetwork = false);
    static bool IsPrivateNetwork(const std::string& host);
    // Whether a fetch that began at `origin` may follow a redirect to `to`: allowed itself, never from https
    // down to plain http, only to the origin's own host or one of `alsoAllowed`, never from the web to this
    // machine and never from the web to a literal address of a private network.
    static bool MayRedirect(const WebAddress& origin, const std::string& to,
                            const std::vector<std::string>& alsoAllowed = {}, std::string* why = nullptr);
};

} // namespace Engine
