/*
 * Decides which web addresses may be fetched and which redirects may be followed. Parse cuts an
 * address into scheme and host, lower-cases both, marks loopback hosts and accepts or refuses the
 * result; a refusal leaves its reason in the caller's string. MayRedirect puts the target through
 * Parse first and then compares it with the address where the fetch began. The host checks work on
 * the text alone, with no name lookup, so the private-network rules apply to literal IPv4
 * addresses.
 */
#include "engine/platform/WebAddress.h"

#include <cstdio>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace Engine {

namespace {

constexpr size_t MaxAddressLength = 2048;

// Lets a refusal be one return statement; why may be null when the caller does not want the
// reason.
std::optional<WebAddress> Refuse(std::string* why, const std::string& reason) {
    if (why) {
        *why = reason;
    }
    return std::nullopt;
}

bool IsPlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f && c != '\\';
    });
}

// Brackets and colons are not in the allowed set, so an IPv6 literal fails here; Parse lets
// "[::1]" past before asking.
bool IsHostName(const std::string& host) {
    return !host.empty() && host.size() <= 253 && host.front() != '.' && host.front() != '-' &&
           std::all_of(host.begin(), host.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
           });
}

// The four parts of a dotted IPv4 address, or nothing for a host name.
std::optional<std::array<int, 4>> Ipv4Parts(const std::string& host) {
    std::array<int, 4> parts{};
    const char* at = host.data();
    const char* end = host.data() + host.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at == end || *at != '.') {
                return std::nullopt;
            }
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, parts[static_cast<size_t>(i)]);
        if (error != std::errc() || next == at || next - at > 3 || parts[static_cast<size_t>(i)] > 255) {
            return std::nullopt;
        }
        at = next;
    }
    // Left-over text means a name that merely starts like an address, such as
    // "10.0.0.1.example.com".
    if (at != end) {
        return std::nullopt;
    }
    return parts;
}

// The whole 127.0.0.0/8 block is this machine.
bool IsLoopbackIpv4(const std::string& host) {
    const std::optional<std::array<int, 4>> parts = Ipv4Parts(host);
    return parts && (*parts)[0] == 127;
}

// Networks behind the player's router or the provider's: a list from the web must not point the game there.
bool IsPrivateIpv4(const std::string& host) {
    const std::optional<std::array<int, 4>> parts = Ipv4Parts(host);
    if (!parts) {
        return false;
    }
    const int a = (*parts)[0];
    const int b = (*parts)[1];
    return a == 0 || a == 10 || a == 127 || (a == 100 && b >= 64 && b < 128) || (a == 169 && b == 254) ||
           (a == 172 && b >= 16 && b < 32) || (a == 192 && b == 168);
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
}

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool WebAddress::IsPrivateNetwork(const std::string& host) {
    unsigned a = 0;
    unsigned b = 0;
    unsigned c = 0;
    unsigned d = 0;
    char tail = 0;
    if (std::sscanf(host.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &tail) != 4 || a > 255 || b > 255 ||
        c > 255 || d > 255) {
        return false;
    }
    return a == 10 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168);
}

std::optional<WebAddress> WebAddress::Parse(const std::string& url, std::string* why,
                                            bool allowLocalNetwork) {
    if (url.empty()) {
        return Refuse(why, "no address");
    }
    if (url.size() > MaxAddressLength || !IsPlainAscii(url)) {
        return Refuse(why, "the address is too long or holds spaces or characters outside plain ASCII");
    }
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return Refuse(why, "the address has no scheme");
    }
    WebAddress address;
    address.scheme = Lower(url.substr(0, schemeEnd));
    const size_t hostStart = schemeEnd + 3;
    const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    std::string authority = url.substr(hostStart, hostEnd - hostStart);
    if (authority.find('@') != std::string::npos) {
        return Refuse(why, "the address carries a user name");
    }
    // A colon counts as the start of a port only when no bracket closes after it: "[::1]" has no
    // port, "[::1]:8080" has 8080.
    if (const size_t colon = authority.rfind(':');
        colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        int number = 0;
        const auto [next, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (port.empty() || error != std::errc() || next != port.data() + port.size() || number < 1 ||
            number > 65535) {
            return Refuse(why, "the address has a bad port");
        }
        // The port is checked and then dropped, so later host comparisons see the bare name.
        authority.resize(colon);
    }
    address.host = Lower(authority);
    if (address.host != "[::1]" && !IsHostName(address.host)) {
        return Refuse(why, "the address has a bad host");
    }
    address.loopback = IsLoopback(address.host);
    if (address.scheme == "https") {
        return address;
    }
    if (address.scheme == "http" &&
        (address.loopback || (allowLocalNetwork && IsPrivateNetwork(address.host)))) {
        return address;
    }
    if (address.scheme == "http") {
        return Refuse(why, "plain http is allowed only to this machine");
    }
    return Refuse(why, "the scheme \"" + address.scheme + "\" is not allowed");
}

bool WebAddress::MayRedirect(const WebAddress& origin, const std::string& to,
                             const std::vector<std::string>& alsoAllowed, std::string* why) {
    // A fetch that began on the local network (a match server at home) may stay there.
    const bool local = origin.loopback || IsPrivateIpv4(origin.host);
    // Plain http to a private address is accepted here only if the fetch itself began at one.
    const std::optional<WebAddress> next = Parse(to, why, IsPrivateNetwork(origin.host));
    if (!next) {
        return false;
    }
    const auto refuse = [why](const std::string& reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    if (origin.scheme == "https" && next->scheme != "https") {
        return refuse("a redirect from https to plain http");
    }
    if (next->loopback && !origin.loopback) {
        return refuse("a redirect from the web to this machine");
    }
    if (IsPrivateIpv4(next->host) && !local) {
        return refuse("a redirect to an address of a private network");
    }
    // Checked last, so listing a host does not lift the refusals above. Entries are bare host
    // names without scheme or port; their case does not matter.
    const bool listed = std::any_of(alsoAllowed.begin(), alsoAllowed.end(),
                                    [&next](const std::string& host) { return Lower(host) == next->host; });
    if (next->host != origin.host && !listed) {
        return refuse("a redirect to another host (" + next->host + ")");
    }
    return true;
}

} // namespace Engine
