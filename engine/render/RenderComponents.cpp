/*
 * Describes the camera, sprite, line and particle components to the registry, pairing string keys
 * with member pointers so that data can reach fields and operations by name.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// The strings are the keys that data uses, separate from the C++ names: renaming a member leaves
// data working as long as its string stays.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Describe<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor);

    // The drawables below name this type as their base, so its two fields are described once.
    registry.Describe<WorldDrawable>("WorldDrawable")
        .Field("sortingOrder", &WorldDrawable::sortingOrder)
        .Field("visible", &WorldDrawable::visible);
    registry.Describe<SpriteRenderer, WorldDrawable>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX);
    registry.Describe<LineRenderer, WorldDrawable>("LineRenderer")
        .Field("startPosition", &LineRenderer::startPosition)
        .Field("endPosition", &LineRenderer::endPosition)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
    // When `effect` names a file that loads, OnCreate overwrites whatever was set in `definition`.
    registry.Describe<ParticleSystem, WorldDrawable>("ParticleSystem")
        .Field("effect", &ParticleSystem::effect)
        .Field("definition", &ParticleSystem::definition)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop);
}

} // namespace Engine
