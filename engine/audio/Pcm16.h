#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// Float to 16-bit PCM with rounding; values beyond full scale are clamped.
inline int16_t ToPcm16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

} // namespace Engine
