#!/usr/bin/env bash
# Builds the front end (web/ -> web-dist/) and the shell that packs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake -S . -B build -G Ninja "$@"
cmake --build build
