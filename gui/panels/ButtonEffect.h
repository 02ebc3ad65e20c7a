#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class RectTransform;
}

namespace GUI {

// Press feedback of a menu button: its label shrinks while the button is held down.
class ButtonEffect : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> r_tform;

    void onPointerDown();
    void onPointerUp();

    void OnFirstFrame() override;

private:
    void ScaleLabel(float scale);
};

} // namespace GUI
