#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache when present).
# RAVOMENDA_BUILD_TYPE chooses the configuration of a new build folder
# (RelWithDebInfo unless told; the CI run builds Release without debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${RAVOMENDA_BUILD_TYPE:-RelWithDebInfo}"
cmake --build build
# Each core source once without the precompiled header (cheap after the first run: ccache).
cmake --build build --target check_no_pch
