#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>

namespace Services {

// The local analytics sink: one JSON line per event in a file of the preference folder. At the size
// cap the file becomes the one old copy (replacing the last) and a new file starts, so the log never
// holds more than twice the cap.
class EventLog {
public:
    static constexpr size_t MaxFileBytes = 1024u * 1024u;
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* OldFileName = "analytics.1.jsonl";

    explicit EventLog(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // False, with a log line, when the file cannot be written; the game goes on either way.
    bool Append(const nlohmann::ordered_json& event) const;
    std::filesystem::path File() const { return folder_ / FileName; }
    std::filesystem::path OldFile() const { return folder_ / OldFileName; }

private:
    void RotateIfFull(size_t incoming) const;

    std::filesystem::path folder_;
};

} // namespace Services
