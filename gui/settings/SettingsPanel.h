#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace Engine {
class SceneObject;
class UIImage;
} // namespace Engine

namespace GUI {

class Tumbler;

// The settings screen: music, sound, the joystick's side and the comfort switches for shake and flashes and
// for slow motion, and more. Its rows stand on pages, one shown at a time under a row of tabs, so that every
// arrow keeps a thumb's size however many rows there are.
class SettingsPanel : public Engine::Component {
public:
    Engine::Handle<Tumbler> musicTumbler;
    Engine::Handle<Tumbler> soundTumbler;
    Engine::Handle<Tumbler> joystickTumbler;
    Engine::Handle<Tumbler> effectsTumbler;
    Engine::Handle<Tumbler> slowMotionTumbler;
    // The pages and their tabs, in the same order; the tab of the page shown is marked.
    std::vector<Engine::Handle<Engine::SceneObject>> pages;
    std::vector<Engine::Handle<Engine::UIImage>> tabs;

    // Shows the page at this index and hides the others.
    void ShowPage(size_t index);
    void OnFirstPageClick();
    void OnSecondPageClick();
    // Each time the panel opens it starts on the first page.
    void OnShow() { ShowPage(0); }
    size_t ShownPage() const { return shown_; }

    // Writes every switch into the record, also those not touched, saves and closes.
    void OnBackClick();

private:
    size_t shown_ = 0;
};

} // namespace GUI
