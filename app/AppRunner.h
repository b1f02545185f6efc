#pragma once

#include "app/Options.h"

namespace auralume {

// Runs the app until it quits; returns the process exit code.
int RunApp(const Options& options);

}  // namespace auralume
