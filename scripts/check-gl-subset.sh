#!/usr/bin/env bash
# Fails when the sources name an OpenGL function or constant that OpenGL ES 3.0 lacks: the
# renderer runs on desktop GL 3.3 core and on phones' ES 3.0, so it may only use what both have.
set -euo pipefail
cd "$(dirname "$0")/.."
allowed=scripts/gles3-names.txt
used=$(grep -rnowE --include='*.h' --include='*.cpp' 'gl[A-Z][A-Za-z0-9]*|GL_[A-Z0-9_]+' \
  engine src scene app tools bench tests || true)
bad=$(printf '%s\n' "$used" | awk -F: -v list="$allowed" '
  BEGIN { while ((getline line < list) > 0) if (line !~ /^#/) ok[line] = 1 }
  NF >= 3 && !($3 in ok) { print $1 ":" $2 ": " $3 }')
if [ -n "$bad" ]; then
  echo "OpenGL names outside OpenGL ES 3.0 (see $allowed):"
  echo "$bad"
  exit 1
fi
