#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. A local Firebird server
# on 127.0.0.1:3050 is started for the server suite and stopped afterwards.
# Benchmarks are built but run only when asked: ctest --test-dir build -L bench
set -euo pipefail
cd "$(dirname "$0")/.."
# The embedded engines of the build and the tests (run as this user) keep
# their lock files out of the Firebird server's lock folder, where a file of
# theirs could shut the server's user out of every login.
export FIREBIRD_LOCK=/tmp/ravomenda-firebird-lock-$(id -u)
mkdir -p "$FIREBIRD_LOCK"
tools/deps.sh test
tools/build.sh
source tools/fbserver.sh
fbserver_start
trap fbserver_stop EXIT
status=0
# Most of a test's time is spent waiting (timers, the window system), so
# twice as many run as there are processors.
QT_QPA_PLATFORM=offscreen ctest --test-dir build -LE 'bench|wm' --output-on-failure -j "$(( $(nproc) * 2 ))" \
  --timeout 900 || status=$?
# Window placement as a clerk sees it: a virtual screen with a window manager
# that draws frames, one test at a time (they share the screen).
xvfb-run -a -s "-screen 0 1440x960x24" tools/under-wm.sh \
  ctest --test-dir build -L wm --output-on-failure --timeout 900 || status=$?
exit "$status"
