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
export QT_QPA_PLATFORM=offscreen
# Most of a test's time is spent waiting (timers, the window system), so
# twice as many run as there are processors.
ctest --test-dir build -LE bench --output-on-failure -j "$(( $(nproc) * 2 ))" --timeout 900
