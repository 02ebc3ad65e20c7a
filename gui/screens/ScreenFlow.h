#pragma once

#include "engine/core/Sequence.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace GUI {

// What the buttons of the in-level screens share: the click, the ad hook, and scene changes that wait a
// moment after the click so the click is heard and seen.
namespace ScreenFlow {

void Click();
// The hook of a screen being left; the ad scheduler decides whether anything shows.
void AdHook();
// Shows or hides a button's object; an empty reference is no error.
void SetShown(Engine::SceneObject* button, bool shown);

// Time scale 1 first: the screen may have stopped time, and the delay runs in scaled time.
Engine::Sequence LoadAfter(float seconds, std::string scene);
Engine::Sequence LoadAfter(float seconds, int buildIndex);

int CurrentBuildIndex();

} // namespace ScreenFlow

} // namespace GUI
