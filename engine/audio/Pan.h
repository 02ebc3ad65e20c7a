#pragma once

#include <algorithm>

namespace Engine {

// Gain of `channel` (0 left, 1 right) for a pan of -1 (left) .. 1 (right). A balance law rather than
// constant power: centred sounds keep their full level, so a mono and a stereo render match.
inline float PanGain(float pan, int channel) {
    return channel == 0 ? std::min(1.0f, 1.0f - pan) : std::min(1.0f, 1.0f + pan);
}

} // namespace Engine
