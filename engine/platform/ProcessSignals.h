#pragma once

namespace engine {

// Process-wide signal set-up, called once before any device opens: SIGPIPE is ignored (a
// closed stderr pipe costs log lines, never the run), and SIGINT/SIGTERM only raise a flag that
// the frame loop turns into the normal quit path, so stores are flushed as on any other quit.
void InstallProcessSignals();
// Whether SIGINT or SIGTERM arrived since the set-up.
bool QuitSignalled();

}  // namespace engine
