#pragma once

#include <optional>
#include <string>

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
    // Whether a redirect from one address to the next keeps the rules: allowed itself, and never
    // from https down to plain http.
    static bool MayRedirect(const WebAddress& from, const std::string& to, std::string* why = nullptr);
};

} // namespace Engine
