#pragma once

#include <string>

namespace Engine {
class SceneObject;
struct Vector2;
} // namespace Engine

namespace GUI {

// Pictures for the carousels made from the templates themselves: a fighter's head with its face and hat in
// the colour it fights in under the current style, a weapon from its own sprites. They are UI images placed
// as the template places its sprites, so nothing is drawn twice and no separate art can drift.
namespace Portrait {

// Replaces the parts drawn in `item` with those of `original`; an empty template clears them.
void Compose(Engine::SceneObject& item, const Engine::SceneObject* original);
// The opacity of every image in the item, for the carousel's fade.
void SetOpacity(Engine::SceneObject& item, float alpha);
// The size a sprite is drawn at in world units when its renderer sets none; (1, 1) when unknown.
Engine::Vector2 SpriteSize(const std::string& name);

} // namespace Portrait

} // namespace GUI
