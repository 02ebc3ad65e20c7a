#pragma once

#include <array>

namespace Engine {

// Voices render in blocks of at most this many frames into these shared buffers, so a render never
// allocates and the working set stays in cache.
struct RenderScratch {
    static constexpr int BlockFrames = 256;

    std::array<float, BlockFrames> cycles{};
    std::array<float, BlockFrames> signal{};
};

} // namespace Engine
