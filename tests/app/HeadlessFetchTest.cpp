#include "app/HeadlessRun.h"
#include "tests/services/promo/PromoFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using TestSupport::HttpReply;

class HeadlessFetchTest : public TestSupport::PromoFixture {};

// However slow the server, a headless run sees the list in the frame after it was asked for, so two
// runs of the same frames report the same.
TEST_F(HeadlessFetchTest, FetchesLandInTheNextFrameOfAHeadlessRun) {
    const std::string list =
        nlohmann::json{{"games",
                        {{{"id", 4},
                          {"price", "$2"},
                          {"images", {{{"url", server.Url("/p.png")}, {"frameColor", "#102030"}}}}}}}}
            .dump();
    server.Serve("/list.json", HttpReply::Ok(list).Trickled(1));
    server.Serve("/p.png", HttpReply::Ok(TestSupport::PngBytes(4, 4, prefs)));
    Start();
    CommandLine line;
    line.frames = 3;
    line.reportFile = (prefs.Path() / "report.json").string();
    ASSERT_EQ(RunHeadless(*runtime, line), 0);
    std::ifstream in(line.reportFile);
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["promo"]["state"], "shown") << report["promo"].dump();
    EXPECT_EQ(report["promo"]["corner"], "NEW");
}

} // namespace
