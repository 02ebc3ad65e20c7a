#pragma once

#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Engine {

class Button;
class Canvas;
class Scene;

struct ReachableButton {
    Button* button = nullptr;
    const Canvas* canvas = nullptr;
    PixelRect pixels;
};

// Every button a touch at its centre would press now, in the scene's order, with its place in pixels; the
// canvases are laid out as they stand.
void ReachableButtons(Scene& scene, std::vector<ReachableButton>& found);

// The buttons a touch could press now, for tests and for anyone who drives the game from outside: each with
// its object's name and path, its label, its handlers as "Component.Operation", and its rectangle as
// fractions of the screen [left, top, right, bottom]. A button covered by something that catches presses is
// left out: a touch at its centre would not reach it.
nlohmann::ordered_json UiReport(Scene& scene);

} // namespace Engine
