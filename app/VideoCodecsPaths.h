#pragma once

#include "engine/media/VideoCodecsModule.h"

namespace auralume {

// The program's one video module (recording, export). It is looked for only in fixed places:
// beside the program (the build tree's app/), in the install layout's library folder for
// Auralume beside the program's bin/, and in the build tree this program was built in (tests
// and benchmarks run from other folders).
engine::VideoCodecsModule& AppVideoCodecs();

}  // namespace auralume
