/*
 * Writes the header and then the samples in one forward pass. The byte counts are worked out from
 * the sample count first, so the file never has to be reopened or patched.
 */
#include "tools/render-audio/WavWriter.h"

#include <fstream>

namespace Tools {

namespace {

// WAV is little-endian whatever the machine is.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

} // namespace

bool WavWriter::Write(const std::string& path, const std::vector<int16_t>& samples, int channels,
                      int sampleRate) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    const uint32_t frameBytes = static_cast<uint32_t>(channels) * 2u;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 gives 36, plus the
    // samples.
    Put(out, 36u + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // integer PCM
    Put(out, static_cast<uint32_t>(channels), 2);
    Put(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second: 44100 Hz in stereo is 44100 * 4 = 176400.
    Put(out, static_cast<uint32_t>(sampleRate) * frameBytes, 4);
    Put(out, frameBytes, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (const int16_t sample : samples) {
        Put(out, static_cast<uint16_t>(sample), 2);
    }
    return static_cast<bool>(out);
}

} // namespace Tools
