#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace GUI {

// Pictures for the carousels made from the templates themselves: a fighter's head with its face and hat in
// the colour it fights in under the current style, a weapon from its own sprites. They are UI images placed
// as the template places its sprites, so nothing is drawn twice and no separate art can drift.
namespace Portrait {

// One flat image of a picture, in the units of what it shows (world units for templates and scenes).
struct Part {
    std::string sprite;
    Engine::Vector2 centre;
    Engine::Vector2 size;
    Engine::Color color;
};

// Replaces the parts drawn in `item` with those of `original`; an empty template clears them.
void Compose(Engine::SceneObject& item, const Engine::SceneObject* original);
// Takes out the images an earlier picture put into `item`.
void ClearParts(Engine::SceneObject& item);
// Adds the parts to `item` as images that take no touches, `unit` canvas units to one unit of the parts, with
// `middle` at the centre of the item.
void PlaceParts(Engine::SceneObject& item, const std::vector<Part>& parts, float unit,
                Engine::Vector2 middle);
// The opacity of every image in the item, for the carousel's fade.
void SetOpacity(Engine::SceneObject& item, float alpha);
// The size a sprite is drawn at in world units when its renderer sets none; (1, 1) when unknown.
Engine::Vector2 SpriteSize(const std::string& name);

} // namespace Portrait

} // namespace GUI
