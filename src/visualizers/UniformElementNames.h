#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace auralume {

// The names "array[0]" … "array[count - 1]" by which a material sets the elements of a shader's
// uniform array, made once so that a frame setting them builds no string.
class UniformElementNames {
  public:
    UniformElementNames(std::string_view array, int count) {
        for (int k = 0; k < count; ++k)
            names_.push_back(std::string(array) + "[" + std::to_string(k) + "]");
    }
    const std::string& operator[](size_t k) const { return names_[k]; }

  private:
    std::vector<std::string> names_;
};

}  // namespace auralume
