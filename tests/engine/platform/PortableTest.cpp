#include "engine/platform/Portable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

namespace {

// The browser's stand-in must read every text exactly as the standard function does, or a number in a
// data file would mean one thing on the desktop and another in the browser.
TEST(Portable, FloatStandInReadsTextsAsTheStandardDoes) {
    const char* texts[] = {"0",  "1.5",   "-2.25", "1e3",    "3.",  ".5",  "1.5abc", "abc", "",     " 1",
                           "+1", "0x1p3", "1e40",  "-1e-50", "inf", "nan", "-",      "1e",  "0.1f", "7 "};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("text \"") + text + "\"");
        const char* last = text + std::strlen(text);
        float standard = -99.0f;
        float standIn = -99.0f;
        const std::from_chars_result expected = std::from_chars(text, last, standard);
        const std::from_chars_result actual = Engine::Portable::Detail::FloatFromChars(text, last, standIn);
        EXPECT_EQ(actual.ec, expected.ec);
        if (expected.ec == std::errc()) {
            EXPECT_EQ(actual.ptr - text, expected.ptr - text);
            EXPECT_EQ(Engine::Portable::BitCast<uint32_t>(standIn),
                      Engine::Portable::BitCast<uint32_t>(standard));
        }
    }
}

} // namespace
