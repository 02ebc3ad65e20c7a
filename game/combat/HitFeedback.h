#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <string>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Game {

// What a blow sets off beyond the two bodies, done by the folders above the hit rules: the battle camera
// looks at it, a floating text names it, the screen shakes and flashes, a sound is heard. The camera and the
// text are faces their components wear; the screen and the sounds are filled in by their folders when their
// components are registered, and one not filled in does nothing.

// The battle camera as the hit rules see it: while a hit's slow motion asks for it, it closes in on the hit.
class HitCamera : public Engine::Component {
public:
    // Written by the hit rules: focus on hitPosition instead of framing.
    bool ZoomIn = false;
    Engine::Vector2 hitPosition;

    // The one battle camera of the running scene, if any.
    static HitCamera* Find();
};

// A floating hit text, the component on the hit text template and its copies.
class FloatingText : public Engine::Component {
public:
    // Shows `shown` at the hit point `point`, on a new copy of `original` or on one Scene::Reuse handed out
    // again, which starts over at once. Without an original the text removes itself when it is done.
    virtual void Show(Engine::Vector2 point, const std::string& shown,
                      const Engine::SceneObject* original) = 0;
    // Asked of the template once its copies are stocked: room where those copies will show, so a fight's
    // first texts allocate nothing.
    virtual void MakeRoomFor(Engine::Scene& scene, size_t copies) const = 0;
};

struct HitFeedback {
    // The screen's shake and flash for a heavy blow, 0 to 1.
    static inline void (*impact)(float amount) = nullptr;
    // A damaging hit, and a blow that does no damage.
    static inline void (*hitSound)() = nullptr;
    static inline void (*blockSound)() = nullptr;
};

} // namespace Game
