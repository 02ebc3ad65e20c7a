#include "fuzz/FuzzSupport.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/GameComponents.h"

#include <unistd.h>

#include <memory>

namespace Fuzz {

namespace {

// Removed again when the fuzzer exits.
class Scratch {
public:
    Scratch() {
        // In memory where the system has it: rewriting a file on disk for every input costs milliseconds.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        path_ = base / ("rb-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

const std::filesystem::path& ScratchFolder() {
    static const Scratch scratch;
    return scratch.Path();
}

Engine::Runtime& SharedRuntime() {
    static std::unique_ptr<Engine::Runtime> runtime = [] {
        Engine::Log::SetEcho(false);
        Game::RegisterGameComponents(Engine::ComponentRegistry::Global());
        return std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{ScratchFolder() / "prefs", 1});
    }();
    // The log keeps what the inputs made it say; a long run must not fill it.
    Engine::Log::Clear();
    return *runtime;
}

} // namespace Fuzz
