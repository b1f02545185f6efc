#pragma once

#include <functional>

namespace engine {

class GameObject;
class Scene;

// A template is a builder: each call creates a fresh object tree under parent (nullptr: a root)
// and wires its internal references. "A copy of a template" is one call.
using Template = std::function<GameObject&(Scene& scene, GameObject* parent)>;

}  // namespace engine
