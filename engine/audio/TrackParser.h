#pragma once

#include "engine/audio/TrackDefinition.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Engine {

// A track file reads:
//   { "tempo": 128, "beatsPerBar": 4, "gain": 0.8,
//     "reverb": { "size": 0.8, "damping": 0.4, "level": 1 },
//     "delay": { "beats": 0.75, "feedback": 0.4, "damping": 0.3, "level": 0.5 },
//     "instruments": { "bass": { "layers": [ ...layers (see LayerParser.h)... ], "gain": 0.8, "pan": 0,
//                                "reverb": 0.1, "delay": 0, "polyphony": 1, "pitch": "C2" } },
//     "patterns": { "verse": { "bars": 4, "bass": "C2 . C2 . | Ab1 . Ab1 .", "kick": "x . x ." } },
//     "order": ["verse", "verse"] }
// A pattern lasts "bars" bars or as long as its longest part; shorter parts repeat to fill it. Only
// "tempo", "instruments", "patterns" and "order" are required. Throws SynthError naming `file` and the
// JSON path.
TrackDefinition ParseTrack(const nlohmann::json& root, const std::string& file);
TrackDefinition LoadTrackFile(const std::string& path);

} // namespace Engine
