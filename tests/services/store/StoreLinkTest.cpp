/*
 * Checks which addresses may leave the game for the device's store. RecordedOpens takes the place
 * of the global URL handler, so an accepted address ends in a list instead of being opened. The
 * first tests call StoreLink directly with settings made by hand; the last goes through a link
 * button and the promotion panel in a real scene. Refusals are judged by that list staying empty
 * as well as by the return value.
 */
#include "services/store/StoreLink.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "services/ServicesComponents.h"
#include "services/promo/CrossPromotion.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace {

// Records what would have been handed to the device.
class RecordedOpens {
public:
    // The handler keeps a pointer to this object, so the recorder has to stay where it was built
    // while installed. There is one handler for the program, hence one recorder at a time.
    RecordedOpens() {
        Engine::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            // Reports success to the caller, so Open returns true for what reaches this point.
            return true;
        });
    }
    // Takes the handler out before the list it writes to is gone; a later open would otherwise
    // write into a dead object.
    ~RecordedOpens() { Engine::UrlOpener::SetHandler({}); }
    std::vector<std::string> opened;
};

Engine::Settings StoreSettings() {
    Engine::Settings settings;
    settings.Set("store.scheme", "market");
    settings.Set("store.webHost", "store.example.com");
    return settings;
}

struct LinkCase {
    const char* name;
    const char* url;
};

class StoreLinkRefusalTest : public ::testing::TestWithParam<LinkCase> {};

// Echo is switched off just around the call, since a refusal is the expected outcome here.
TEST_P(StoreLinkRefusalTest, IsNeverHandedToTheDevice) {
    RecordedOpens device;
    Engine::Log::SetEcho(false);
    EXPECT_FALSE(Services::StoreLink(StoreSettings()).Open(GetParam().url));
    Engine::Log::SetEcho(true);
    EXPECT_TRUE(device.opened.empty());
}

// Most rows stay close to an accepted address. In HostWithUser the real host is what follows the
// "@", and in HostAsPrefix the store's name is merely the start of a longer one, so comparing
// beginnings would let both through. The upper-case scheme is refused although URL schemes ignore
// case: the match is exact.
INSTANTIATE_TEST_SUITE_P(
    Addresses, StoreLinkRefusalTest,
    ::testing::Values(
        LinkCase{"Script", "javascript:alert(1)"}, LinkCase{"File", "file:///etc/passwd"},
        LinkCase{"ShellCommand", "market://details?id=$(reboot)"},
        LinkCase{"Semicolon", "market://details?id=com.example;rm -rf ~"},
        LinkCase{"PlainHttp", "http://store.example.com/store/apps/details?id=com.example.game"},
        LinkCase{"OtherHost", "https://evil.example.com/store/apps/details?id=com.example.game"},
        LinkCase{"HostWithUser", "https://store.example.com@evil.example.com/store/apps/details?id=a"},
        LinkCase{"HostAsPrefix", "https://store.example.com.evil.example/store/apps/details?id=a"},
        LinkCase{"OtherPath", "https://store.example.com/other/details?id=com.example.game"},
        LinkCase{"ExtraQuery", "https://store.example.com/store/apps/details?id=com.example&x=1"},
        LinkCase{"EmptyId", "https://store.example.com/store/apps/details?id="},
        LinkCase{"EncodedSpace", "market://details?id=com.example%20game"},
        LinkCase{"Newline", "market://details?id=com.example\nid=other"},
        LinkCase{"PathInId", "market://details?id=../../settings"},
        LinkCase{"OtherScheme", "intent://details?id=com.example.game"},
        LinkCase{"UpperCaseScheme", "HTTPS://store.example.com/store/apps/details?id=com.example"},
        LinkCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<LinkCase>& row) { return std::string(row.param.name); });

// With scheme and host both set, OpenGame builds the https form, while Open passes a valid market
// address on unchanged.
TEST(StoreLinkTest, OpensTheTwoFormsBuiltFromAValidId) {
    RecordedOpens device;
    const Services::StoreLink link(StoreSettings());
    EXPECT_TRUE(link.OpenGame("com.example.stick_game2"));
    EXPECT_TRUE(link.Open("market://details?id=com.example.game"));
    EXPECT_EQ(device.opened, (std::vector<std::string>{
                                 "https://store.example.com/store/apps/details?id=com.example.stick_game2",
                                 "market://details?id=com.example.game"}));
}

TEST(StoreLinkTest, IdsAreLettersDigitsDotsAndUnderscores) {
    for (const char* good : {"com.example.game", "A_b.9", "x"}) {
        EXPECT_TRUE(Services::StoreLink::IsValidId(good)) << good;
    }
    // The Cyrillic word consists of letters, but not ASCII ones, and the hyphen is refused too.
    for (const char* bad : {"", "com example", "com/example", "com-example", "id=1&x", "пример", "a\"b"}) {
        EXPECT_FALSE(Services::StoreLink::IsValidId(bad)) << bad;
    }
    // Every character is allowed, so only the length of 151 can be the reason.
    EXPECT_FALSE(Services::StoreLink::IsValidId(std::string(151, 'a')));
}

// The id is valid, so the refusal must come from the settings. Pasted in unchecked, the host value
// would turn the store path into a query on another site.
TEST(StoreLinkTest, BadSchemeOrHostInTheSettingsOpensNothing) {
    RecordedOpens device;
    Engine::Settings settings;
    settings.Set("store.scheme", "javascript:alert(1)//");
    settings.Set("store.webHost", "evil.example.com/path?");
    Engine::Log::SetEcho(false);
    EXPECT_FALSE(Services::StoreLink(settings).OpenGame("com.example.game"));
    Engine::Log::SetEcho(true);
    EXPECT_TRUE(device.opened.empty());
}

// Registers the service components before the runtime is built, so that Load can create them from
// their type names.
class StoreButtonsTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        Services::RegisterServicesComponents(Engine::ComponentRegistry::Global());
        RuntimeFixture::SetUp();
    }
};

// Three attempts are made: the button, the panel with a good id, and the panel with an "&" in its
// id. Only the first two may reach the device, in that order.
TEST_F(StoreButtonsTest, LinkButtonAndPanelOpenOnlyStorePages) {
    RecordedOpens device;
    runtime->GetSettings().Set("store.webHost", "store.example.com");
    runtime->GetSettings().Set("store.linkGameId", "com.example.other");
    Load({{"objects",
           {{{"name", "Link"}, {"components", {{{"type", "UIImage"}}, {{"type", "LinkButton"}}}}},
            {{"template", "CrossPromotion"}}}}});
    RunFrames(1);
    GetScene().FindObject("Link")->SendMessage("OnClick");
    CrossPromotion* promotion = GetScene().FindFirst<CrossPromotion>();
    promotion->global_playStoreID = "com.example.chosen";
    promotion->Object().SendMessage("OpenPlatformStore");
    Engine::Log::SetEcho(false);
    promotion->global_playStoreID = "com.example&rm";
    promotion->Object().SendMessage("OpenPlatformStore");
    Engine::Log::SetEcho(true);
    EXPECT_EQ(device.opened, (std::vector<std::string>{
                                 "https://store.example.com/store/apps/details?id=com.example.other",
                                 "https://store.example.com/store/apps/details?id=com.example.chosen"}));
    // Counts the panel's accepted opening alone, neither the link button's nor the refused one.
    EXPECT_EQ(runtime->GetReport().Section("promo")["storeOpened"], 1);
}

} // namespace
