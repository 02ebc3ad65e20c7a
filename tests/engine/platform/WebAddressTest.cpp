/*
 * Checks which web addresses are accepted: https in general, plain http only to the machine
 * itself, and which redirects may follow from an accepted one. A table of addresses drives Parse,
 * which must give a reason whenever it refuses. The redirect test then passes parsed addresses as
 * origins to MayRedirect, together with a target and an optional list of further hosts.
 */
#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

namespace {

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
struct AddressCase {
    const char* name;
    const char* url;
    bool allowed;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, AllowsOnlyHttpsAndLoopbackHttp) {
    std::string why;
    const auto address = Engine::WebAddress::Parse(GetParam().url, &why);
    EXPECT_EQ(address.has_value(), GetParam().allowed) << GetParam().url << ": " << why;
    // The reason is checked only for refusals; an accepted address has none to give.
    if (!GetParam().allowed) {
        EXPECT_FALSE(why.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    ::testing::Values(AddressCase{"HttpsHost", "https://games.example.com/list.json", true},
                      AddressCase{"HttpsWithPort", "https://games.example.com:8443/list.json?x=1", true},
                      AddressCase{"HttpLoopback", "http://127.0.0.1:8080/list.json", true},
                      AddressCase{"HttpLoopbackBlock", "http://127.5.6.7/list.json", true},
                      AddressCase{"HttpLocalhost", "http://localhost/list.json", true},
                      AddressCase{"HttpIpv6Loopback", "http://[::1]:8080/list.json", true},
                      AddressCase{"HttpElsewhere", "http://games.example.com/list.json", false},
                      AddressCase{"HttpLookalikeHost", "http://127.0.0.1.example.com/list.json", false},
                      AddressCase{"HttpPrivateNetwork", "http://192.168.1.2/list.json", false},
                      AddressCase{"FileScheme", "file:///etc/passwd", false},
                      AddressCase{"FtpScheme", "ftp://games.example.com/list.json", false},
                      AddressCase{"NoScheme", "games.example.com/list.json", false},
                      AddressCase{"Empty", "", false},
                      AddressCase{"UserName", "https://user:pw@games.example.com/", false},
                      AddressCase{"LoopbackBehindUserName", "http://games.example.com@127.0.0.1/", false},
                      AddressCase{"Space", "https://games.example.com/a list.json", false},
                      AddressCase{"ControlCharacter", "https://games.example.com/\r\nHost: x", false},
                      AddressCase{"Backslash", "https://games.example.com\\@127.0.0.1/", false},
                      AddressCase{"BadPort", "https://games.example.com:99999/", false},
                      AddressCase{"EmptyHost", "https:///list.json", false}),
    [](const ::testing::TestParamInfo<AddressCase>& row) { return std::string(row.param.name); });

TEST(WebAddressRedirectTest, OnlyToTheOriginsOwnHostOrAListedOneNeverDownToHttpOrIntoTheHouse) {
    using Engine::WebAddress;
    const auto secure = WebAddress::Parse("https://games.example.com/a");
    const auto local = WebAddress::Parse("http://127.0.0.1:9000/a");
    ASSERT_TRUE(secure && local);
    // Written with capitals on purpose: the target below has small letters, and host names compare
    // without regard to case.
    const std::vector<std::string> cdn = {"CDN.example.com"};
    EXPECT_TRUE(WebAddress::MayRedirect(*secure, "https://games.example.com/b"));
    EXPECT_FALSE(WebAddress::MayRedirect(*secure, "https://cdn.example.com/b"));
    EXPECT_TRUE(WebAddress::MayRedirect(*secure, "https://cdn.example.com/b", cdn));
    EXPECT_FALSE(WebAddress::MayRedirect(*secure, "http://games.example.com/b"));
    for (const char* inside :
         {"https://127.0.0.1/b", "https://localhost/b", "https://10.0.0.8/b", "https://192.168.1.1/b",
          "https://172.16.0.1/b", "https://169.254.169.254/b", "https://100.64.0.1/b", "https://0.0.0.0/b"}) {
        std::string why;
        // Listing the host shows that the refusal comes from the kind of address and not from its
        // absence in the list. Parse must accept each of these as a first address, since its
        // result is used unchecked.
        const std::vector<std::string> listed = {WebAddress::Parse(inside)->host};
        EXPECT_FALSE(WebAddress::MayRedirect(*secure, inside, listed, &why)) << inside;
        EXPECT_FALSE(why.empty()) << inside;
    }
    EXPECT_TRUE(WebAddress::MayRedirect(*local, "http://127.0.0.1:9000/b"));
    // Also a loopback address, but not the origin's own host, so it is refused.
    EXPECT_FALSE(WebAddress::MayRedirect(*local, "http://127.0.0.2:9000/b"));
    EXPECT_FALSE(WebAddress::MayRedirect(*local, "https://cdn.example.com/b"));
    EXPECT_TRUE(WebAddress::MayRedirect(*local, "https://cdn.example.com/b", cdn));
    // Being listed opens the host for https only; the same host over plain http stays refused,
    // even from an origin that uses http itself.
    EXPECT_FALSE(WebAddress::MayRedirect(*local, "http://cdn.example.com/b", cdn));
}

} // namespace
