/*
 * Appends events as JSON lines, rotating the file before a write that would pass the cap.
 */
#include "services/analytics/EventLog.h"

#include "engine/platform/Log.h"

#include <fstream>
#include <system_error>

namespace Services {

void EventLog::RotateIfFull(size_t incoming) const {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(File(), error);
    // A missing file makes file_size fail, so the first event skips rotation. A write that ends
    // exactly at the cap still fits.
    if (error || size + incoming <= MaxFileBytes) {
        return;
    }
    std::filesystem::rename(File(), OldFile(), error);
    if (error) {
        Engine::Log::Warning("Analytics: cannot rotate " + File().string() + ": " + error.message());
    }
}

bool EventLog::Append(const nlohmann::ordered_json& event) const {
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    RotateIfFull(line.size());
    std::ofstream file(File(), std::ios::app | std::ios::binary);
    file << line;
    if (!file) {
        Engine::Log::Warning("Analytics: cannot write " + File().string());
        return false;
    }
    return true;
}

} // namespace Services
