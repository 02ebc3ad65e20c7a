/*
 * Maps each AudioKind to a fixed lowercase label; a value outside the enum falls through to
 * "main".
 */
#include "engine/audio/AudioBackend.h"

namespace Engine {

const char* AudioKindName(AudioKind kind) {
    switch (kind) {
    case AudioKind::Main:
        return "main";
    case AudioKind::OneShot:
        return "one-shot";
    case AudioKind::Loop:
        return "loop";
    case AudioKind::Music:
        return "music";
    }
    return "main";
}

} // namespace Engine
