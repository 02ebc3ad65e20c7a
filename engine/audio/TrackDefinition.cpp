/*
 * Sums bars over the play order, so a pattern played twice counts twice.
 */
#include "engine/audio/TrackDefinition.h"

namespace Engine {

int TrackDefinition::Bars() const {
    int bars = 0;
    for (const size_t pattern : order) {
        bars += patterns[pattern].bars;
    }
    return bars;
}

} // namespace Engine
