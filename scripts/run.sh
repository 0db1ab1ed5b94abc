#!/usr/bin/env bash
# Installs what is missing, builds everything and opens the program's window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
exec "$root/build/kelvaro-safar" "$@"
