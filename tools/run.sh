#!/usr/bin/env bash
# Installs what is missing, builds, makes any missing database and starts the
# program on the embedded database.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
tools/build.sh
build/bin/mkdb
build/bin/mksample
exec build/bin/Ravomenda5 "$@"
