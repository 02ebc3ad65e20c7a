#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/UiReport.h"

#include <vector>

namespace Engine {

class Button;
class Input;
class Renderer;
class Scene;

// Menus by game pad: one button has the focus, drawn as a ring, at first the highest (the leftmost of its
// row); the d-pad or the left stick moves it to the nearest button that way (past the last one in sight of a
// list, it scrolls the list), A or Start presses it (B and Back go back through the back key as ever). The
// ring shows once a pad is used and hides at the next touch or click; while the pad steers a fighter the game
// asks the focus to stand aside, so a push of the stick never wanders over the fight's buttons.
class PadFocus {
public:
    static PadFocus& Global();

    // After this frame's presses have been handed to the canvases.
    void Update(Scene& scene, const Input& input);
    // Over every canvas, once they are drawn.
    void Draw(Renderer& renderer) const;
    // For this frame and the next: asked every frame while the pad steers.
    void StandAside() { asideAsked_ = true; }
    // Back to no focus, as at start.
    void Reset();

    Button* Focused() const;
    bool Shown() const { return shown_; }
    // This frame's A or Start pressed the focused button, so it means nothing else (not a pause).
    bool TookPress() const { return tookPress_; }

private:
    enum class Way { None, Left, Right, Up, Down };

    static Way WayOf(const Input& input);
    void FollowButtons(Scene& scene);
    const ReachableButton* FindFocused() const;
    void Move(Way way);

    Handle<Button> focused_;
    PixelRect ring_;
    bool shown_ = false;
    bool padUsed_ = false;
    bool asideAsked_ = false;
    bool tookPress_ = false;
    Way lastWay_ = Way::None;
    std::vector<ReachableButton> buttons_;
};

} // namespace Engine
