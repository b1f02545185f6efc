#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace auralume {

class MainController;

// Writes the scene tree and the controller's public fields as JSON; false (and logged) on failure.
bool WriteDumpFile(const std::string& path, const engine::Scene& scene,
                   const MainController* controller);

}  // namespace auralume
