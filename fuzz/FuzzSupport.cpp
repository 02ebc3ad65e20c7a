#include "fuzz/FuzzSupport.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "game/GameComponents.h"

#include <unistd.h>

#include <memory>

namespace Fuzz {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("rb-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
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
