#include "services/analytics/EventLog.h"

#include "engine/platform/FileWrite.h"
#include "engine/platform/Log.h"

#include <optional>
#include <set>
#include <system_error>

namespace Services {
namespace {

// Files whose last append failed; the game writes each through a log made for the one event.
std::set<std::filesystem::path>& Failing() {
    static std::set<std::filesystem::path> files;
    return files;
}

} // namespace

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
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    RotateIfFull(line.size());
    if (const std::optional<std::string> problem = Engine::AppendToFile(File(), line)) {
        // Once until a line goes in again: a full disk would otherwise fill the log with the same line.
        if (Failing().insert(File()).second) {
            Engine::Log::Warning("Analytics: cannot write " + File().string() + " (" + *problem +
                                 "); events are dropped until it can");
        }
        return false;
    }
    Failing().erase(File());
    return true;
}

} // namespace Services
