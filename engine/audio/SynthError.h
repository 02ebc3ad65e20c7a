#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A sound or music definition the synthesiser cannot use. The message reads "<file>: <JSON path>: <problem>".
class SynthError : public std::runtime_error {
public:
    SynthError(const std::string& file, const std::string& path, const std::string& problem)
        : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + problem) {}
    // A message that already names the file and the path.
    explicit SynthError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Engine
