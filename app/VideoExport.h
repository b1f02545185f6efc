#pragma once

#include "app/Options.h"

namespace auralume {

// `--export OUT.mp4`: renders a song with its visuals into a video file, as fast as the machine
// draws, on the offline clock (every frame's analysis from the song's exact position), with an
// offscreen GL context and no sound device. Returns the exit status: 0 when the file is
// complete, 2 for a bad request (nothing written), 1 when writing failed or the video module is
// missing, 130 when stopped by a signal (the file holds what was rendered).
int RunExport(const Options& options);

}  // namespace auralume
