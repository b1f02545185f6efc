#pragma once

#include <map>
#include <string>

namespace engine {

inline constexpr const char* kPermissionRecordAudio = "android.permission.RECORD_AUDIO";
inline constexpr const char* kPermissionReadStorage = "android.permission.READ_EXTERNAL_STORAGE";

// The desktop grants everything; a denial can be set up (--deny) and lifted after a while
// (--grant-after) so the app's permission paths can be exercised.
class Permissions {
  public:
    bool IsGranted(const std::string& permission) const;
    void Deny(const std::string& permission) { denied_[permission] = -1.0; }
    // Every denial made so far turns into a grant once the game time reaches the given second.
    void GrantAfter(double seconds);
    void Grant(const std::string& permission) { denied_.erase(permission); }
    // Called by the loop with the current unscaled time.
    void Tick(double time);

  private:
    std::map<std::string, double> denied_;  // value: time of the grant, or < 0 for never
};

}  // namespace engine
