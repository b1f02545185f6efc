#pragma once

#include <string>

namespace engine {

// A mixer bus that sources route to. A silent group keeps its sources off the speakers while
// their output data (and so the analysis) stays intact: the microphone plays through one.
struct AudioOutputGroup {
    std::string name;
    float volume = 1.0f;
    bool silent = false;
};

}  // namespace engine
