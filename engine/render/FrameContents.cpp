#include "engine/render/FrameContents.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"

namespace engine {

void FrameContents::Collect(const Scene& scene) {
    cameras.clear();
    renderers.clear();
    volume = nullptr;
    light = nullptr;
    for (auto& root : scene.roots()) CollectObject(*root);
    SortCameras();
}

// Only active objects are walked into, so an object's own flag says whether it is active in the
// hierarchy; asking the hierarchy would climb every parent for each of the scene's objects.
void FrameContents::CollectObject(const GameObject& object) {
    if (!object.activeSelf()) return;
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        switch (KindOf(*c)) {
            case Kind::Camera:
                cameras.push_back(static_cast<const Camera*>(c.get()));
                break;
            case Kind::Renderer:
                renderers.push_back(static_cast<const Renderer*>(c.get()));
                break;
            case Kind::Volume:
                if (!volume) volume = static_cast<const PostProcessVolume*>(c.get());
                break;
            case Kind::Light: {
                const auto* l = static_cast<const Light*>(c.get());
                if (!light || l->intensity > light->intensity) light = l;
                break;
            }
            case Kind::Other:
                break;
        }
    }
    for (auto& child : object.children()) CollectObject(*child);
}

FrameContents::Kind FrameContents::KindOf(const Component& c) {
    const auto [at, added] = kinds_.try_emplace(std::type_index(typeid(c)), Kind::Other);
    if (!added) return at->second;
    if (dynamic_cast<const Camera*>(&c))
        at->second = Kind::Camera;
    else if (dynamic_cast<const Renderer*>(&c))
        at->second = Kind::Renderer;
    else if (dynamic_cast<const PostProcessVolume*>(&c))
        at->second = Kind::Volume;
    else if (dynamic_cast<const Light*>(&c))
        at->second = Kind::Light;
    return at->second;
}

// A stable insertion sort: a scene holds a handful of cameras, and std::stable_sort would
// allocate every frame.
void FrameContents::SortCameras() {
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}

void FrameContents::BuildDrawItems() {
    cameraItems.resize(cameras.size());
    facingVertices.clear();
    lineVertices.clear();
    spriteVertices.clear();
    // Every camera's geometry of a renderer in one call, which shares what the eyes share.
    const size_t stride = cameras.size() + 1;
    eyes_.clear();
    for (const Camera* cam : cameras) eyes_.push_back(cam->transform().position());
    facingStarts_.assign(renderers.size() * stride, 0);
    facingTopology_.assign(renderers.size(), Renderer::Topology::Triangles);
    lineStarts_.assign(renderers.size() * 2, 0);
    spriteStarts_.assign(renderers.size() * 2, 0);
    size_t sprites = 0;
    for (const Renderer* r : renderers)
        if (r->facesOnGpu()) sprites += r->spriteCapacity();
    spriteVertices.reserve(sprites * 4);
    if (!cameras.empty())
        for (size_t i = 0; i < renderers.size(); ++i) {
            if (renderers[i]->widensOnGpu()) {
                lineStarts_[2 * i] = lineVertices.size();
                renderers[i]->BuildLineCentres(eyes_, lineVertices);
                lineStarts_[2 * i + 1] = lineVertices.size();
                continue;
            }
            if (renderers[i]->facesOnGpu()) {
                spriteStarts_[2 * i] = spriteVertices.size();
                renderers[i]->BuildSprites(spriteVertices);
                spriteStarts_[2 * i + 1] = spriteVertices.size();
                continue;
            }
            if (!renderers[i]->buildsFacingGeometry()) continue;
            const std::span<size_t> starts(facingStarts_.data() + i * stride, stride);
            facingTopology_[i] =
                renderers[i]->BuildFacingGeometryForEyes(eyes_, facingVertices, starts);
            starts[cameras.size()] = facingVertices.size();
        }
    for (size_t c = 0; c < cameras.size(); ++c) {
        auto& items = cameraItems[c];
        items.clear();
        for (size_t i = 0; i < renderers.size(); ++i) {
            const Renderer* r = renderers[i];
            DrawItem item{r, i};
            if (r->widensOnGpu()) {
                item.source = DrawSource::Line;
                item.first = lineStarts_[2 * i];
                item.count = lineStarts_[2 * i + 1] - item.first;
                item.topology = Renderer::Topology::TriangleStrip;
                if (item.count == 0) continue;
            } else if (r->facesOnGpu()) {
                item.source = DrawSource::Sprite;
                item.first = spriteStarts_[2 * i];
                item.count = spriteStarts_[2 * i + 1] - item.first;
                if (item.count == 0) continue;
            } else if (r->buildsFacingGeometry()) {
                item.source = DrawSource::Facing;
                item.first = facingStarts_[i * stride + c];
                item.topology = facingTopology_[i];
                item.count = facingStarts_[i * stride + c + 1] - item.first;
                if (item.count == 0) continue;
            } else if (auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
                if (!mr->mesh || mr->mesh->triangles.empty() || !mr->mesh->IsValid()) continue;
            } else {
                continue;
            }
            items.push_back(item);
        }
        // Scene order breaks the last tie, so the order is total and std::sort stays stable
        // without the buffer std::stable_sort would allocate.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            const Material& ma = a.renderer->material;
            const Material& mb = b.renderer->material;
            if (ma.renderQueue != mb.renderQueue) return ma.renderQueue < mb.renderQueue;
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.order < b.order;
        });
    }
}

const Bloom* FrameContents::ActiveBloom() const {
    if (!volume || !volume->hasBloom) return nullptr;
    const Bloom& b = volume->bloom;
    const bool tinted = b.tint.r > 0.0f || b.tint.g > 0.0f || b.tint.b > 0.0f;
    return b.active && b.intensity > 0.0f && tinted ? &b : nullptr;
}

}  // namespace engine
