/*
 * Checks that the decoder returns exactly the pixels of a PNG written by the engine itself, and
 * that it answers unusable bytes with no picture and a log line. The first test goes through a
 * file on disk, the second takes its bytes from a table.
 */
#include "engine/render/PictureDecoder.h"
#include "engine/platform/Log.h"
#include "engine/render/Screenshot.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureDecoder, ReadsBackAPngItWrote) {
    TestSupport::TempFolder folder;
    // Six pixels of four bytes each. Red rises from 0 to 200 and alpha falls from 255 to 250, so
    // swapped channels, mixed-up rows or a lost alpha would all show in the comparison.
    Engine::Image picture{3, 2, {}};
    for (int i = 0; i < 6; ++i) {
        picture.pixels.insert(picture.pixels.end(),
                              {static_cast<uint8_t>(i * 40), 10, 200, static_cast<uint8_t>(255 - i)});
    }
    ASSERT_TRUE(Engine::Screenshot::SavePng(picture, folder.Path() / "p.png"));
    const std::optional<Engine::Image> decoded =
        Engine::PictureDecoder::Decode(ReadBytes(folder.Path() / "p.png"), "test");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->pixels, picture.pixels);
}

// A PNG header claiming 100000 x 100000 pixels, with nothing after it.
std::vector<uint8_t> HugePngHeader() {
    // Written out whole: appending the sides with insert() trips a false array-bounds warning in GCC 12.
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,    0,    13,
            'I',  'H', 'D', 'R', 0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
}

// The name ends up in the test's name and must be unique among the rows.
struct HostileBytes {
    const char* name;
    std::vector<uint8_t> bytes;
};

class PictureDecoderRejects : public ::testing::TestWithParam<HostileBytes> {};

TEST_P(PictureDecoderRejects, HostileBytesWithALogLine) {
    Engine::Log::Clear();
    EXPECT_FALSE(Engine::PictureDecoder::Decode(GetParam().bytes, "https://example.invalid/a.png"));
    // The second argument of Decode says where the bytes came from, and the log line must repeat
    // it so that the bad picture can be found.
    EXPECT_TRUE(Engine::Log::Contains("example.invalid"));
}

// The huge header has to be refused by its sides alone: at four bytes a pixel, 100000 x 100000
// would ask for 40 billion bytes.
INSTANTIATE_TEST_SUITE_P(Bytes, PictureDecoderRejects,
                         ::testing::Values(HostileBytes{"Nothing", {}},
                                           HostileBytes{"AWebPage", {'<', 'h', 't', 'm', 'l', '>'}},
                                           HostileBytes{"AHugePngHeader", HugePngHeader()}),
                         TestSupport::ByName());

} // namespace
