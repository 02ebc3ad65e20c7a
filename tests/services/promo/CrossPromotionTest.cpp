/*
 * Tests the cross-promotion panel from the download of its game list to the picture on screen,
 * using a local HTTP server that each test fills with replies. The fixture starts the promotion
 * and runs frames until it settles; the tests then read its state, widgets, log and the server's
 * hit counts. A table of bad replies shows where each one stops: a bad list leaves the panel
 * closed, while a bad picture leaves it open without a picture. The last tests call the list's
 * parsing and choosing functions directly, with no server or scene.
 */
#include "services/promo/CrossPromotionList.h"
#include "services/promo/PromoPicture.h"
#include "tests/services/promo/PromoFixture.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::HttpReply;

// The newest game names its portrait picture first, with a blue frame, and the other one second,
// with the given colour. Code that just took the first picture would therefore show blue. The
// colour argument reaches only that second picture; the older game keeps its green.
std::string List(const std::string& pictureUrl, const std::string& colour = "#FF8000") {
    return nlohmann::json{
        {"games",
         {{{"id", 1},
           {"name", "Older"},
           {"playStoreID", "com.example.older"},
           {"price", "$0.99"},
           {"images", {{{"url", pictureUrl}, {"frameColor", "#00FF00"}, {"portrait", 0}}}}},
          {{"id", 2},
           {"name", "Newest"},
           {"playStoreID", "com.example.newest"},
           {"appStoreID", "id123"},
           {"price", "$1.99"},
           {"images",
            {{{"url", pictureUrl + "?portrait"}, {"frameColor", "#0000FF"}, {"portrait", 1}},
             {{"url", pictureUrl}, {"frameColor", colour}, {"portrait", 0}}}}}}}}
        .dump();
}

class CrossPromotionTest : public TestSupport::PromoFixture {};

TEST_F(CrossPromotionTest, GoodListShowsThePanelWithItsPictureCornerTextAndColour) {
    // The list trickles in over a few tenths of a second: the frames must go on meanwhile.
    server.Serve("/list.json", HttpReply::Ok(List(server.Url("/picture.png"))).Trickled(1));
    server.Serve("/picture.png", HttpReply::Ok(TestSupport::PngBytes(64, 32, prefs)).As("image/png"));
    // At 100 the draw takes the newest game, which the NEW corner and the store id below confirm;
    // at 0 it takes an older one and the corner shows the price.
    runtime->GetSettings().Set("promo.percentage", "100");
    CrossPromotion* promotion = Start();
    const int frames = RunUntilSettled();

    EXPECT_GT(frames, 20) << "the frames stood still while the list arrived";
    EXPECT_EQ(Promo()["state"], "shown") << Promo().dump();
    ASSERT_TRUE(promotion->Panel_CrossPromotion);
    EXPECT_TRUE(promotion->Panel_CrossPromotion->ActiveSelf());
    ASSERT_TRUE(promotion->Image_Background->HasPicture());
    EXPECT_EQ(promotion->Image_Background->Picture().width, 64);
    EXPECT_EQ(promotion->Image_Background->Picture().height, 32);
    EXPECT_EQ(promotion->Text_Corner->text, "NEW");
    // Hex 80 is 128, so #FF8000 becomes 1, 128/255, 0. The expression is the same as the parser's
    // result must be, since the colours are compared exactly.
    const Engine::Color orange{1.0f, 128.0f / 255.0f, 0.0f, 1.0f};
    EXPECT_EQ(promotion->Image_Tag->color, orange);
    EXPECT_EQ(promotion->Image_Frame->color, orange);
    EXPECT_EQ(promotion->global_playStoreID, "com.example.newest");
    EXPECT_EQ(server.Hits("/picture.png"), 1) << "the picture of the app's orientation is the one fetched";
}

TEST_F(CrossPromotionTest, ClosingAndPausingAgainFetchesAndDrawsAnew) {
    server.Serve("/list.json", HttpReply::Ok(List(server.Url("/picture.png"))));
    server.Serve("/picture.png", HttpReply::Ok(TestSupport::PngBytes(8, 8, prefs)));
    runtime->GetSettings().Set("promo.percentage", "0");
    CrossPromotion* promotion = Start();
    RunUntilSettled();
    EXPECT_EQ(promotion->Text_Corner->text, "$0.99") << "with 0 the older game, with its price";
    promotion->Object().SendMessage("CloseCrossPromotion");
    EXPECT_FALSE(promotion->Panel_CrossPromotion->ActiveSelf());
    // Showing again starts from the beginning: the list is asked for a second time, which the hit
    // count of 2 proves, instead of the closed panel just being turned back on.
    promotion->Object().SendMessage("showCrossPromotionNow");
    RunUntilSettled();
    EXPECT_EQ(server.Hits("/list.json"), 2);
    EXPECT_TRUE(promotion->Panel_CrossPromotion->ActiveSelf());
}

TEST_F(CrossPromotionTest, NoListAddressMeansNoFetchAndNoPanel) {
    Load({{"objects", {{{"template", "CrossPromotion"}}}}});
    RunFrames(3);
    EXPECT_EQ(Promo()["state"], "off");
    EXPECT_FALSE(GetScene().FindFirst<CrossPromotion>()->Panel_CrossPromotion->ActiveSelf());
}

// One row of the table: a way to fill the server and the end it must lead to. The name becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct HostileCase {
    const char* name;
    // Builds the replies; the list is served at /list.json and may name /picture.png.
    std::function<void(TestSupport::TestHttpServer&, const TestSupport::TempFolder&)> serve;
    // True in the rows whose list is good and whose picture fails, false where the list itself
    // cannot be fetched or used.
    bool panelShown;
    // A part of the expected log line, specific enough to show that the reply was refused for the
    // intended reason and not for some other one.
    const char* warning;
};

// The brackets are balanced, so the text is valid JSON and depth alone is the reason to refuse it.
// Nested(2) gives {"games": [[]]}.
std::string Nested(int depth) {
    return "{\"games\": " + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}";
}

// A PNG whose header claims a size far beyond the cap, with no picture data behind it.
std::string HugePngHeader() {
    // In a PNG the signature, chunk length and chunk type take 16 bytes, then come width and
    // height as four bytes each, highest first. The bytes 0, 0, 0x10, 0 read as 4096, twice the
    // cap of 2048 a side.
    std::string bytes = TestSupport::PngBytes(1, 1, TestSupport::TempFolder());
    bytes[16] = 0, bytes[17] = 0, bytes[18] = 0x10, bytes[19] = 0;
    bytes[20] = 0, bytes[21] = 0, bytes[22] = 0x10, bytes[23] = 0;
    return bytes;
}

void ServeList(TestSupport::TestHttpServer& server, const std::string& list) {
    server.Serve("/list.json", HttpReply::Ok(list));
}

// The list served here is a good one, so whatever goes wrong in these rows comes from the picture.
void ServePicture(TestSupport::TestHttpServer& server, HttpReply picture) {
    server.Serve("/list.json", HttpReply::Ok(List(server.Url("/picture.png"))));
    server.Serve("/picture.png", std::move(picture));
}

class CrossPromotionHostileTest : public TestSupport::PromoFixture,
                                  public ::testing::WithParamInterface<HostileCase> {};

TEST_P(CrossPromotionHostileTest, EndsWithoutPanelOrPictureAndAWarning) {
    GetParam().serve(server, prefs);
    // A short limit keeps the slow-server row quick: its trickled reply must still be arriving
    // when 800 ms are over.
    runtime->GetSettings().Set("promo.timeoutMs", "800");
    CrossPromotion* promotion = Start();
    const int frames = RunUntilSettled();
    // Even a reply that is refused must not be waited for inside a single frame.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(promotion->Panel_CrossPromotion->ActiveSelf(), GetParam().panelShown) << Promo().dump();
    // Holds for every row, also for those where the panel is shown.
    EXPECT_FALSE(promotion->Image_Background->HasPicture());
    EXPECT_TRUE(Engine::Log::Contains(GetParam().warning))
        << testing::PrintToString(Engine::Log::FormattedLines());
    EXPECT_GE(Engine::Log::CountAtLeast(Engine::LogLevel::Warning), 1u);
    // Giving up must also end the request: nothing may still be running once the promotion has
    // settled.
    EXPECT_EQ(runtime->Web().InFlight(), 0u);
}

// The rows go from the list's syntax, shape and size, through the pictures, to slow answers and
// redirects. Size limits are passed clearly, as with a picture of 3u << 20, or 3145728, bytes
// against 2097152. The function at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Replies, CrossPromotionHostileTest,
    ::testing::Values(
        HostileCase{"NotJson", [](auto& s, auto&) { ServeList(s, "<html>not a list</html>"); }, false,
                    "not valid JSON"},
        HostileCase{"NoGamesKey", [](auto& s, auto&) { ServeList(s, R"({"apps": []})"); }, false,
                    "Cannot serialize json to object"},
        HostileCase{"IdAsText",
                    [](auto& s, auto&) { ServeList(s, R"({"games": [{"id": "two", "images": []}]})"); },
                    false, "/games/0/id: expected a whole number"},
        HostileCase{"GamesAsObject", [](auto& s, auto&) { ServeList(s, R"({"games": {"id": 1}})"); }, false,
                    "/games: expected an array"},
        HostileCase{"HugeList",
                    [](auto& s, auto&) {
                        // Appended, not added up: GCC 12 warns falsely about the temporaries of a sum.
                        std::string list = "{\"games\": [], \"pad\": \"";
                        // With 300000 filler characters the text is over 262144 bytes but still
                        // well-formed, so only its size can bring the expected warning.
                        list.append(300000, 'x').append("\"}");
                        ServeList(s, list);
                    },
                    false, "larger than 262144 bytes"},
        HostileCase{"DeepNesting", [](auto& s, auto&) { ServeList(s, Nested(50000)); }, false,
                    "nested deeper"},
        HostileCase{"ColourWithoutHash",
                    [](auto& s, auto&) { ServeList(s, List(s.Url("/picture.png"), "FF8000")); }, false,
                    "frameColor: expected \"#\""},
        HostileCase{
            "NoOtherGame",
            [](auto& s, auto&) {
                // This list parses, though its game has no name, price or store id. It is refused
                // at the choice: the single game, with id 0, does not count as another game.
                ServeList(
                    s,
                    nlohmann::json{
                        {"games",
                         {{{"id", 0}, {"images", {{{"url", s.Url("/p.png")}, {"frameColor", "#FFFFFF"}}}}}}}}
                        .dump());
            },
            false, "no other game"},
        HostileCase{"PictureOverTwoMegabytes",
                    [](auto& s, auto&) { ServePicture(s, HttpReply::Ok(std::string(3u << 20, 'x'))); }, true,
                    "Cannot load image: the answer is larger than 2097152 bytes"},
        HostileCase{"PictureOverTheSideCap",
                    [](auto& s, auto&) { ServePicture(s, HttpReply::Ok(HugePngHeader())); }, true,
                    "more than 2048 pixels a side"},
        HostileCase{"PictureTooWideButSmallOnDisk",
                    [](auto& s, auto& folder) {
                        // One pixel over the side cap but only one row high, so the file is far
                        // below the byte limit and the check on the sides has to catch it.
                        ServePicture(s, HttpReply::Ok(TestSupport::PngBytes(2049, 1, folder)));
                    },
                    true, "2049x1"},
        HostileCase{"TruncatedPng",
                    [](auto& s, auto& folder) {
                        // Half of a real picture keeps a correct signature and size, so it passes
                        // the checks on those and fails only when decoded.
                        const std::string png = TestSupport::PngBytes(64, 64, folder);
                        ServePicture(s, HttpReply::Ok(png.substr(0, png.size() / 2)));
                    },
                    true, "Cannot load image"},
        HostileCase{"NotAPicture", [](auto& s, auto&) { ServePicture(s, HttpReply::Ok("GIF89a......")); },
                    true, "not a PNG or JPEG picture"},
        HostileCase{
            "SlowServer",
            [](auto& s, auto&) { s.Serve("/list.json", HttpReply::Ok(std::string(400, ' ')).Trickled(10)); },
            false, "Load json file error: timed out"},
        HostileCase{"RedirectLoop",
                    [](auto& s, auto&) { s.Serve("/list.json", HttpReply::Redirect(s.Url("/list.json"))); },
                    false, "more than 3 redirects"},
        HostileCase{"RedirectToPlainHttpElsewhere",
                    [](auto& s, auto&) {
                        s.Serve("/list.json", HttpReply::Redirect("http://games.example.com/list.json"));
                    },
                    false, "refused redirect"},
        HostileCase{"RedirectToAnotherHost",
                    [](auto& s, auto&) {
                        std::string elsewhere = s.Url("/list.json");
                        // Nine is the length of the address being replaced, so port and path stay
                        // the same and the host is the only difference. If the server's address
                        // did not contain it, replace would throw.
                        elsewhere.replace(elsewhere.find("127.0.0.1"), 9, "127.0.0.2");
                        s.Serve("/list.json", HttpReply::Redirect(elsewhere));
                    },
                    false, "a redirect to another host (127.0.0.2)"}),
    [](const ::testing::TestParamInfo<HostileCase>& row) { return std::string(row.param.name); });

TEST_F(CrossPromotionTest, ATimeoutBeyondAMinuteIsRefusedForTheDefault) {
    server.Serve("/list.json", HttpReply::Ok(List(server.Url("/picture.png"))));
    server.Serve("/picture.png", HttpReply::Ok(TestSupport::PngBytes(8, 8, prefs)));
    runtime->GetSettings().Set("promo.percentage", "100");
    runtime->GetSettings().Set("promo.timeoutMs", "2000000000");
    Start();
    RunUntilSettled();
    // The value is not cut down to 60000: the setting is refused with a warning and the default is
    // used, and the promotion still loads and shows.
    EXPECT_TRUE(Engine::Log::Contains("promo.timeoutMs must be from 1 to 60000, not 2000000000"));
    EXPECT_EQ(Promo()["state"], "shown") << Promo().dump();
}

TEST(CrossPromotionListTest, ControlCharactersLeaveTheTextsAndRefuseAnAddress) {
    const auto listWith = [](const std::string& name, const std::string& url) {
        return nlohmann::json{{"games",
                               {{{"id", 1},
                                 {"name", name},
                                 {"price", "\t$0.99\xc2\x85"},
                                 {"images", {{{"url", url}, {"frameColor", "#00FF00"}}}}}}}}
            .dump();
    };
    std::string why;
    // The first literal is split because a hex escape takes every hex digit that follows, and the
    // B and e of Bell are such digits. Only the control characters go: the escape character is
    // dropped, but the printable [31m after it stays in the name. In the price, the tab and the
    // two-byte UTF-8 control character at the end both disappear.
    const auto list = Services::PromoList::Parse(listWith("\x07"
                                                          "Bell\x1b[31m Game\x7f",
                                                          "https://e.com/p.png"),
                                                 why);
    ASSERT_TRUE(list) << why;
    EXPECT_EQ(list->games[0].name, "Bell[31m Game");
    EXPECT_EQ(list->games[0].price, "$0.99");
    // An address is not cleaned as the texts are: a line break in it makes Parse refuse the whole
    // list, and why names the exact field.
    EXPECT_FALSE(Services::PromoList::Parse(listWith("Game", "https://e.com/p.png\r\n"), why));
    EXPECT_NE(why.find("/games/0/images/0/url: holds control characters"), std::string::npos) << why;
}

TEST(CrossPromotionListTest, DrawFollowsThePercentageAndNeverPicksThisGame) {
    CrossPromotion_Games list;
    for (int id : {5, 6, 7}) {
        list.games.push_back({id, "", "", "", "", {{"https://example.com/p.png", "#000000", 0}}});
    }
    // A fixed seed gives the same sequence of random numbers on each run.
    std::mt19937 random(3);
    CrossPromotion_Database settings;
    settings.percentage = 100;
    const auto newest = Services::PromoList::Choose(list, settings, random);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->game->id, 7);
    EXPECT_TRUE(newest->isNewGame);

    settings.percentage = 0;
    // Game 5 is this game and 7 is the newest, which a percentage of 0 leaves out, so 6 is the
    // single choice left. Fifty draws make a wrong pick unlikely to be missed.
    settings.gameID = 5;
    for (int draw = 0; draw < 50; ++draw) {
        const auto older = Services::PromoList::Choose(list, settings, random);
        ASSERT_TRUE(older);
        EXPECT_EQ(older->game->id, 6) << "the only older game that is not this one";
        EXPECT_FALSE(older->isNewGame);
    }

    // The newest is this game and the draw always wants the newest: bounded, it takes another.
    settings.percentage = 100;
    settings.gameID = 7;
    // Here the two rules conflict, and not promoting this game wins: the call must come back with
    // 5 or 6 instead of drawing for ever.
    const auto bounded = Services::PromoList::Choose(list, settings, random);
    ASSERT_TRUE(bounded);
    EXPECT_NE(bounded->game->id, 7);
}

// The third value is the orientation. Asking for 1 finds b; 2 matches neither picture, so the
// first, a, is returned. With no pictures the result is null, so a caller must check before using
// it.
TEST(CrossPromotionListTest, PictureOfTheWantedOrientationElseTheFirst) {
    const std::vector<CrossPromotion_Image> images = {{"a", "#000000", 0}, {"b", "#000000", 1}};
    EXPECT_EQ(Services::PromoList::GetImage(images, 1)->url, "b");
    EXPECT_EQ(Services::PromoList::GetImage(images, 2)->url, "a");
    EXPECT_EQ(Services::PromoList::GetImage({}, 0), nullptr);
}

TEST(CrossPromotionListTest, ColourIsAHashAndSixHexDigits) {
    EXPECT_EQ(Services::PromoList::HexColor_Parser("#FF8000"),
              (Engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    // Five and seven digits, a wrong letter and a missing hash are all refused. The last entry has
    // the right length but a space where a digit belongs, which number parsing that skips leading
    // blanks would let through.
    for (const char* bad : {"FF8000", "#FF800", "#FF80001", "#GG8000", "", "#", "# F8000"}) {
        EXPECT_FALSE(Services::PromoList::HexColor_Parser(bad)) << bad;
    }
}

} // namespace
