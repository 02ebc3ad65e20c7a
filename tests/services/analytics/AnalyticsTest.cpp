/*
 * Checks that analytics events reach a file in the preferences folder as one JSON object a line,
 * that opting out stops them, and that the log's size stays bounded. The component tests load the
 * template, send it messages and read the file back; the rotation test uses the log directly.
 */
#include "services/analytics/Analytics.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PreferenceStore.h"
#include "services/ServicesComponents.h"
#include "services/analytics/EventLog.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A missing file gives an empty list, while a line that is not whole JSON, even a blank one,
// throws and fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class AnalyticsTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        Services::RegisterServicesComponents(Engine::ComponentRegistry::Global());
        RuntimeFixture::SetUp();
    }
    std::filesystem::path File() { return prefs.Path() / Services::EventLog::FileName; }
};

TEST_F(AnalyticsTest, UsagePeriodOnTheFirstFrameAndTheWhiteStyleEventAsOneLineEach) {
    Load({{"objects", {{{"template", "Analytics"}}}}});
    RunFrames(2);
    GetScene().FindObject("Analytics")->SendMessage("LogWhiteStyleEvent");
    // Read with no frame after the message, so the event must be on disk by the time SendMessage
    // returns.
    const std::vector<nlohmann::json> lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "usagePeriodStart");
    EXPECT_EQ(lines[1]["event"], "usagePeriodEnd");
    EXPECT_EQ(lines[2]["category"], "Style");
    EXPECT_EQ(lines[2]["action"], "WhiteStyleSelected");
    EXPECT_EQ(lines[2]["label"], "Игрок выбрал белый стиль");
    EXPECT_EQ(lines[2]["value"], 0);
    EXPECT_EQ(runtime->GetReport().Section("analytics")["events"], 3);
}

TEST_F(AnalyticsTest, OptingOutWritesNothingAndIsRemembered) {
    Load({{"objects", {{{"template", "Analytics"}}}}});
    // Sent before the first frame, so the usage period lines, due on that frame, are held back as
    // well.
    GetScene().FindObject("Analytics")->SendMessage("OptOut");
    RunFrames(2);
    GetScene().FindObject("Analytics")->SendMessage("LogWhiteStyleEvent");
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_TRUE(runtime->Prefs().Flush(std::chrono::seconds(5)));
    // A second store opened on the same folder sees only what was written out, hence the flush
    // before it.
    EXPECT_EQ(Engine::PreferenceStore(prefs.Path()).GetString(Analytics::OptOutKey), "1");
    GetScene().FindObject("Analytics")->SendMessage("OptIn");
    GetScene().FindObject("Analytics")->SendMessage("LogWhiteStyleEvent");
    EXPECT_EQ(ReadLines(File()).size(), 1u);
}

TEST(EventLogTest, RotatesAtTheCapKeepingOneOldFile) {
    TestSupport::TempFolder folder;
    const Services::EventLog log(folder.Path());
    const nlohmann::ordered_json event = {{"event", "event"}, {"label", std::string(1000, 'x')}};
    // The extra byte is the newline: here 1028 bytes of JSON make a 1029-byte line. Writing
    // perFile * 2 + 10 lines rotates twice, so the first batch is gone, the second is the old file
    // and the last 10 are in the current one.
    const size_t lineBytes = event.dump().size() + 1;
    const size_t perFile = Services::EventLog::MaxFileBytes / lineBytes;
    for (size_t i = 0; i < perFile * 2 + 10; ++i) {
        ASSERT_TRUE(log.Append(event));
    }
    EXPECT_LE(std::filesystem::file_size(log.File()), Services::EventLog::MaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(log.OldFile()), Services::EventLog::MaxFileBytes);
    EXPECT_EQ(ReadLines(log.File()).size(), 10u);
    EXPECT_EQ(ReadLines(log.OldFile()).size(), perFile);
}

} // namespace
