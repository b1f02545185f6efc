/*
 * Stores denials alone, so a name never denied counts as granted, and Tick grants by erasing the
 * entries whose time has come.
 */
#include "engine/platform/Permissions.h"

namespace engine {

bool Permissions::IsGranted(const std::string& permission) const {
    return !denied_.count(permission);
}

void Permissions::GrantAfter(double seconds) {
    for (auto& [name, grantAt] : denied_) grantAt = seconds;
}

void Permissions::Tick(double time) {
    std::erase_if(
        denied_, [time](const auto& entry) { return entry.second >= 0.0 && time >= entry.second; });
}

}  // namespace engine
