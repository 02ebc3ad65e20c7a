#include "engine/render/WorldRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawable.h"

#include <algorithm>

namespace Engine {

namespace {

// An object's z adds up along its parents, like its position.
float WorldZ(const SceneObject& object) {
    float z = 0.0f;
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        z += at->Z();
    }
    return z;
}

} // namespace

WorldRenderer::WorldRenderer(Renderer& renderer, std::filesystem::path spriteFolder)
    : renderer_(renderer), sprites_(renderer, std::move(spriteFolder)), still_(renderer) {}

std::vector<const WorldDrawable*> WorldRenderer::DrawOrder(const Scene& scene) {
    struct Keyed {
        const WorldDrawable* drawable;
        float z;
    };
    std::vector<Keyed> keyed;
    for (const WorldDrawable* drawable : scene.FindAll<WorldDrawable>()) {
        if (drawable->Enabled() && drawable->visible) {
            // The parent walk is done once per drawable here, not in every comparison of the sort.
            keyed.push_back({drawable, WorldZ(drawable->Object())});
        }
    }
    // FindAll lists in creation order, which the stable sort keeps among equals.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Depth counts only between equal sortingOrder values: order 0 at z 5, then order 0 at z
        // 2, then order 1 at z 9.
        if (a.drawable->sortingOrder != b.drawable->sortingOrder) {
            return a.drawable->sortingOrder < b.drawable->sortingOrder;
        }
        return a.z > b.z;
    });
    std::vector<const WorldDrawable*> order;
    order.reserve(keyed.size());
    for (const Keyed& entry : keyed) {
        order.push_back(entry.drawable);
    }
    return order;
}

void WorldRenderer::Render(const Scene& scene) {
    Camera* camera = Camera::Main(scene);
    if (!camera) {
        renderer_.Clear({0.0f, 0.0f, 0.0f, 1.0f});
        return;
    }
    const Vector2 outputSize = renderer_.OutputSize();
    camera->SetLastOutputSize(outputSize);
    WorldDrawContext context{renderer_, sprites_, camera->Projection(outputSize)};
    order_ = DrawOrder(scene);
    // The still back of the world covers the whole screen when it is shown, so nothing needs clearing.
    const size_t shown = still_.Draw(order_, context.view, camera->backgroundColor, sprites_);
    if (shown == 0) {
        renderer_.Clear(camera->backgroundColor);
    }
    for (size_t i = shown; i < order_.size(); ++i) {
        order_[i]->Draw(context);
    }
}

} // namespace Engine
