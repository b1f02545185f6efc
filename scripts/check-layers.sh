#!/usr/bin/env bash
# Fails when an include points against the layers (app -> scene -> src -> engine), or when a
# visualizer reaches past its host to the whole controller.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
check() {  # description, folder, pattern
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' "$3" "$2" || true)
  if [ -n "$hits" ]; then
    echo "$1:"
    echo "$hits"
    status=1
  fi
}
check "engine/ includes app code" engine '#include "(src|scene|app|tests)/'
check "src/ includes the scene or the app" src '#include "(scene|app|tests)/'
check "scene/ includes the app" scene '#include "(app|tests)/'
check "a visualizer includes the controller" src/visualizers '#include "src/core/MainController.h"'
exit $status
