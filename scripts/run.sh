#!/usr/bin/env bash
# Builds everything and opens the program's window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
exec "$root/build/kelvaro-safar" "$@"
