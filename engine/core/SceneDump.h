#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class GameObject;

// Every object with name, path, activity, local and world transform and the state of its
// components, depth first.
nlohmann::json DumpScene(const Scene& scene);
nlohmann::json DumpObject(const GameObject& object);

}  // namespace engine
