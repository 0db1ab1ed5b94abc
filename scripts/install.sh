#!/usr/bin/env bash
# Installs what is missing, builds everything and installs the stripped program
# as <prefix>/bin/kelvaro-safar (prefix /usr/local unless given).
#   bash scripts/install.sh [prefix]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${1:-/usr/local}"
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh"
cmake --install "$root/build" --prefix "$prefix"
