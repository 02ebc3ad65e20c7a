#pragma once

#include "engine/audio/DefinitionReader.h"
#include "engine/audio/LayerDefinition.h"
#include "engine/audio/Reverb.h"
#include "engine/audio/Sweep.h"

#include <string_view>
#include <vector>

namespace Engine {

// Reads the sound vocabulary shared by clips and tracks. A layer reads:
//   { "oscillators": [{ "wave": "saw", "detune": -7 }, { "wave": "saw", "detune": 7 }],
//     "envelope": { "type": "adsr", "attack": 0.01, "decay": 0.3, "sustain": 0.6, "release": 0.4 },
//     "filters": [{ "type": "lowpass", "cutoff": { "start": 3000, "end": 600, "time": 0.3 }, "q": 1.2 }],
//     "frequency": { "start": 160, "end": 45, "time": 0.08, "curve": "exp" },
//     "bend": { "start": 0, "end": -2, "time": 0.4 }, "vibrato": { "rate": 5, "depth": 0.2, "delay": 0.3 },
//     "drive": 2, "gain": 0.8 }
// Only "oscillators" is required. `extraKeys` are the keys the caller reads itself from the same object.
LayerDefinition ParseLayer(const DefinitionReader& reader, const std::vector<std::string_view>& extraKeys);

// A constant (a plain number) or { "start", "end", "time", "curve": "exp" | "linear" }; values clamped.
Sweep ParseSweep(const DefinitionReader& reader, float min, float max);

// { "size": 0..1, "damping": 0..1, "level": 0..2 }; an absent reverb is off.
ReverbDefinition ParseReverb(const DefinitionReader& reader, float defaultLevel);

} // namespace Engine
