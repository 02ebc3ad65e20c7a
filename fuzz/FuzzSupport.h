#pragma once

#include "engine/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Fuzz {

// The input as text, as a file read from disk would give it.
inline std::string Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One quiet runtime over a private folder for the whole run, with every component class registered.
Engine::Runtime& SharedRuntime();
// A private folder that lives as long as the fuzzing process.
const std::filesystem::path& ScratchFolder();

} // namespace Fuzz
