#pragma once

#include <functional>
#include <string>

namespace Engine {

// The localised words of the game by key. The layer that keeps them (the localisation store) is above the
// game, so the app connects it here and the game asks the engine. Until a source is set a word is its key.
namespace Words {

using Source = std::function<std::string(const std::string& key)>;

void SetSource(Source source);
std::string Get(const std::string& key);

} // namespace Words

} // namespace Engine
