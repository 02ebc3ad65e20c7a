#pragma once

#include "engine/audio/ClipDefinition.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Engine {

// A clip file reads:
//   { "duration": 0.4, "peak": 0.9, "gain": 1, "drive": 1.5, "tempo": 160, "beatsPerBar": 4,
//     "reverb": { "size": 0.6, "damping": 0.5, "level": 0.2 },
//     "layers": [ { ...a layer (see LayerParser.h)..., "start": 0, "length": 0.1, "notes": "C5 E5 G5 C6",
//                   "pan": 0 } ] }
// Only "duration" and "layers" are required. Throws SynthError naming `file` and the JSON path.
ClipDefinition ParseClip(const nlohmann::json& root, const std::string& file);
ClipDefinition LoadClipFile(const std::string& path);

} // namespace Engine
