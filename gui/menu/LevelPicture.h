#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "gui/menu/Portrait.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace GUI {

// The picture on a level's button, drawn from the level's own scene: its walls and platforms, hazards and
// fighters where the scene puts them, as a handful of flat UI images. Nothing is rendered ahead and no
// separate art can drift; each level's file is read once per run and the sketch kept.
namespace LevelPicture {

using Shape = Portrait::Part;

struct Sketch {
    std::vector<Shape> shapes;
    // The area the picture frames: the walls' outer edges.
    Engine::Vector2 low;
    Engine::Vector2 high;
    // The style the fighters' colours were read in.
    int style = 0;
};

// The level's sketch, read on first use in the current style; empty, with a logged reason, for a scene that
// cannot be read.
const Sketch& Of(const std::string& scene);
bool IsCached(const std::string& scene);
// Reads the next campaign level not yet sketched, if any; false once all are: the menu calls it once a
// frame, so the files are read while the player looks at the first screen and no frame waits for many.
bool ReadAhead();
// Puts the sketch into `frame` (which clips it), fitted to its rectangle and centred.
void Draw(Engine::SceneObject& frame, const Sketch& sketch);
// The background a picture stands on, in each style.
Engine::Color Backdrop(int style);

} // namespace LevelPicture

} // namespace GUI
