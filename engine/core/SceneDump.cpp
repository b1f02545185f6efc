/*
 * Turns objects into a flat JSON array, one entry per object, by walking each subtree recursively.
 * Both entry points share DumpInto, which appends to the list it is given.
 */
#include "engine/core/SceneDump.h"

#include "engine/core/Scene.h"

namespace engine {
namespace {

nlohmann::json Vec(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// Entries are not nested: a parent is pushed before its children, and the hierarchy shows in
// "path".
void DumpInto(const GameObject& object, nlohmann::json& list) {
    nlohmann::json o;
    const Transform& t = object.transform();
    o["name"] = object.name();
    o["path"] = object.Path();
    o["activeSelf"] = object.activeSelf();
    o["activeInHierarchy"] = object.activeInHierarchy();
    o["localPosition"] = Vec(t.localPosition);
    o["localEulerAngles"] = Vec(t.localEulerAngles());
    o["localScale"] = Vec(t.localScale);
    o["position"] = Vec(t.position());
    o["eulerAngles"] = Vec(t.eulerAngles());
    nlohmann::json components = nlohmann::json::array();
    for (auto& c : object.components()) {
        nlohmann::json state;
        state["type"] = c->TypeName();
        state["enabled"] = c->enabled();
        // The component adds its own fields to the same JSON object, after the common ones.
        c->Dump(state);
        components.push_back(std::move(state));
    }
    o["components"] = std::move(components);
    list.push_back(std::move(o));
    for (auto& child : object.children()) DumpInto(*child, list);
}

}  // namespace

// Gives an array even for a single object, since its descendants follow it.
nlohmann::json DumpObject(const GameObject& object) {
    nlohmann::json list = nlohmann::json::array();
    DumpInto(object, list);
    return list;
}

nlohmann::json DumpScene(const Scene& scene) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& root : scene.roots()) DumpInto(*root, list);
    return list;
}

}  // namespace engine
