#include "engine/render/FrameContents.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"

namespace engine {

namespace {

// The order every camera draws in: render queue, sorting order, then scene order, so the order
// is total and std::sort stays stable without the buffer std::stable_sort would allocate.
bool DrawsBefore(const Renderer& a, size_t aOrder, const Renderer& b, size_t bOrder) {
    const Material& ma = a.material;
    const Material& mb = b.material;
    if (ma.renderQueue != mb.renderQueue) return ma.renderQueue < mb.renderQueue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return aOrder < bOrder;
}

// Whether two renderers draw with the same program state, so one call may draw both.
bool DrawAlike(const Renderer& a, const Renderer& b) {
    if (a.propertyBlock() || b.propertyBlock()) return false;
    const Material& ma = a.material;
    const Material& mb = b.material;
    return ma.shader == mb.shader && ma.blendMode == mb.blendMode &&
           ma.renderQueue == mb.renderQueue && ma.mainTexture == mb.mainTexture &&
           ma.floats() == mb.floats() && ma.colors() == mb.colors() && ma.vectors() == mb.vectors();
}

}  // namespace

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
    if (!cameras.empty()) {
        BuildLineCentres();
        for (size_t i = 0; i < renderers.size(); ++i) {
            if (renderers[i]->widensOnGpu()) continue;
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
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            return DrawsBefore(*a.renderer, a.order, *b.renderer, b.order);
        });
        MergeJoinedLines(items);
    }
}

// In the order the cameras draw them, so that lines drawn one after another lie one after
// another in the buffer; a join between two that draw alike lets one call draw both (on a
// software renderer each call costs far more than the few vertices of a join).
void FrameContents::BuildLineCentres() {
    lineJoined_.assign(renderers.size(), 0);
    lineOrder_.clear();
    for (size_t i = 0; i < renderers.size(); ++i)
        if (renderers[i]->widensOnGpu()) lineOrder_.push_back(i);
    std::sort(lineOrder_.begin(), lineOrder_.end(), [this](size_t a, size_t b) {
        return DrawsBefore(*renderers[a], a, *renderers[b], b);
    });
    const Renderer* previous = nullptr;  // the last line that has vertices
    for (const size_t i : lineOrder_) {
        const Renderer& r = *renderers[i];
        const size_t join = lineVertices.size();
        const bool joins = previous && DrawAlike(*previous, r);
        if (joins) lineVertices.resize(join + 2);
        const size_t start = lineVertices.size();
        r.BuildLineCentres(eyes_, lineVertices);
        const size_t end = lineVertices.size();
        if (end == start) {
            lineVertices.resize(join);
            lineStarts_[2 * i] = lineStarts_[2 * i + 1] = join;
            continue;
        }
        // The last vertex before and the first after, repeated: the triangles between the two
        // strips have no area. Both strips have an even count, so neither's winding flips.
        if (joins) {
            lineVertices[join] = lineVertices[join - 1];
            lineVertices[join + 1] = lineVertices[start];
        }
        lineStarts_[2 * i] = start;
        lineStarts_[2 * i + 1] = end;
        lineJoined_[i] = joins ? 1 : 0;
        previous = &r;
    }
}

void FrameContents::MergeJoinedLines(std::vector<DrawItem>& items) const {
    size_t kept = 0;
    for (const DrawItem& item : items) {
        if (kept > 0 && item.source == DrawSource::Line && lineJoined_[item.order] != 0) {
            DrawItem& last = items[kept - 1];
            if (last.source == DrawSource::Line && last.first + last.count + 2 == item.first) {
                last.count += 2 + item.count;
                continue;
            }
        }
        items[kept++] = item;
    }
    items.resize(kept);
}

// The result points into the collected volume, so it lives no longer than that component. A black
// tint counts as no bloom, while one channel above 0 is enough.
const Bloom* FrameContents::ActiveBloom() const {
    if (!volume || !volume->hasBloom) return nullptr;
    const Bloom& b = volume->bloom;
    const bool tinted = b.tint.r > 0.0f || b.tint.g > 0.0f || b.tint.b > 0.0f;
    return b.active && b.intensity > 0.0f && tinted ? &b : nullptr;
}

bool FrameContents::WritesDepth() const {
    for (const std::vector<DrawItem>& items : cameraItems)
        for (const DrawItem& item : items)
            if (item.renderer->material.blendMode == BlendMode::Opaque) return true;
    return false;
}

}  // namespace engine
