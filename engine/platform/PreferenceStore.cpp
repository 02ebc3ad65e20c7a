#include "engine/platform/PreferenceStore.h"

#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;

enum class LoadResult { Missing, Loaded, Unreadable };

fs::path PathOf(const fs::path& folder, const char* suffix) {
    return folder / (std::string("prefs.json") + suffix);
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad()) {
        throw std::runtime_error("cannot read the file");
    }
    return text;
}

Values Parse(const std::string& text, const fs::path& file) {
    const nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) {
        throw std::runtime_error(std::string("expected a JSON object at the top, found ") +
                                 document.type_name());
    }
    Values parsed;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            parsed.emplace(key, value.get<std::string>());
        } else {
            Log::Warning(file.string() + ": skipping \"" + key + "\", expected a string, found " +
                         value.type_name());
        }
    }
    return parsed;
}

// An unreadable file is kept under a new name, so the player's data is never silently overwritten.
void MoveAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (fs::exists(target, error)) {
            continue;
        }
        fs::rename(file, target, error);
        if (error) {
            Log::Error("cannot move " + file.string() + " aside: " + error.message());
        } else {
            Log::Warning("kept the unreadable " + file.string() + " as " + target.string());
        }
        return;
    }
}

LoadResult LoadFile(const fs::path& file, Values& values) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        return LoadResult::Missing;
    }
    try {
        values = Parse(ReadWhole(file), file);
        return LoadResult::Loaded;
    } catch (const std::exception& problem) {
        Log::Warning(file.string() + " is unreadable: " + problem.what());
        MoveAside(file);
        return LoadResult::Unreadable;
    }
}

std::string Serialize(const Values& values) {
    const nlohmann::json document = values;
    // Replacing invalid UTF-8 keeps one stray byte from making every later save fail.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool WriteAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

bool WriteDurably(const fs::path& file, const std::string& text) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        Log::Error("cannot create " + file.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
    const int writeError = errno;
    if (::close(descriptor) != 0 || !written) {
        Log::Error("cannot write " + file.string() + ": " + std::strerror(written ? errno : writeError));
        ::unlink(file.c_str());
        return false;
    }
    return true;
}

// Makes the renames themselves survive a power cut.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        Log::Warning("cannot sync the folder " + folder.string() + ": " + std::strerror(errno));
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path storeFolder) : folder(std::move(storeFolder)) {
    Load();
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
}

bool PreferenceStore::Save() {
    const fs::path current = PathOf(folder, "");
    const fs::path backup = PathOf(folder, ".bak");
    const fs::path temporary = PathOf(folder, ".tmp");
    if (!WriteDurably(temporary, Serialize(values))) {
        return false;
    }
    // Between these two renames only the backup exists, and loading falls back to it.
    if (::rename(current.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
        Log::Error("cannot keep " + current.string() + " as " + backup.string() + ": " +
                   std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), current.c_str()) != 0) {
        Log::Error("cannot replace " + current.string() + ": " + std::strerror(errno));
        return false;
    }
    SyncFolder(folder);
    BrowserStorage::AfterSave(folder);
    return true;
}

void PreferenceStore::Load() {
    const LoadResult main = LoadFile(PathOf(folder, ""), values);
    if (main == LoadResult::Loaded) {
        return;
    }
    const fs::path backup = PathOf(folder, ".bak");
    const LoadResult fallback = LoadFile(backup, values);
    if (fallback == LoadResult::Loaded) {
        Log::Warning("preferences restored from " + backup.string());
    } else if (main == LoadResult::Unreadable || fallback == LoadResult::Unreadable) {
        Log::Error("no readable preferences in " + folder.string() + ", starting with defaults");
    }
}

} // namespace Engine
