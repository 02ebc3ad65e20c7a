#pragma once

#include "engine/render/Image.h"

#include <filesystem>

namespace Engine {

// Pictures of the game written to disk: the --screenshot of a run, and what tests look at.
class Screenshot {
public:
    // Writes a PNG; logs and returns false when it cannot.
    static bool SavePng(const Image& image, const std::filesystem::path& file);
};

} // namespace Engine
