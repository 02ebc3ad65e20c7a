#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A data file that does not say what the engine expects: names the file, the JSON path and the expectation.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& path, const std::string& problem)
        : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + problem) {}
};

} // namespace Engine
