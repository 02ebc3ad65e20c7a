#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

// Writes interleaved 16-bit PCM as a canonical WAV file; false when the file cannot be written.
class WavWriter {
public:
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, int channels,
                      int sampleRate);
};

} // namespace Tools
