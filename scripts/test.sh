#!/usr/bin/env bash
# Builds everything and runs every test: the shell's (CTest, some under Xvfb)
# and the front end's (Vitest).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
cd "$root/build"
ctest --output-on-failure
cd "$root/web"
npm test
