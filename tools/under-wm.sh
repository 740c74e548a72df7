#!/usr/bin/env bash
# Runs a command on the current X display under the openbox window manager,
# started first and ended afterwards by its own process number:
#   xvfb-run -a -s "-screen 0 1440x960x24" tools/under-wm.sh ctest ... -L wm
set -euo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
# Up once it has claimed the screen.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }
"$@"
