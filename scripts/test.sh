#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the shell's
# (CTest, some under Xvfb), the Windows executable's (cross-built, CTest under
# Wine), the front end's (Vitest) and the browser tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export NEXT_TELEMETRY_DISABLED=1
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"

echo "== shell tests"
(cd "$root/build" && ctest --output-on-failure -j4)

echo "== Windows executable: build, and its tests under Wine"
KELVARO_SKIP_DEPS=1 bash "$root/scripts/build-windows.sh"
# The programs are independent and mostly wait on Wine, so four at a time
# even on a small machine.
(cd "$root/build-windows" && ctest --output-on-failure -j4)

echo "== fuzz the asset path resolver"
bash "$root/scripts/fuzz-assets.sh" 15 2>&1 | tail -n 5

echo "== front-end tests"
(cd "$root/web" && npm test)

echo "== browser tests"
(cd "$root/web" && npm run test:e2e)
