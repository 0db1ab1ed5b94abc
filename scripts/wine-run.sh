#!/usr/bin/env bash
# Runs a Windows program under Wine: the emulator of the Windows build's tests.
#   scripts/wine-run.sh program.exe [args...]
# The Wine prefix is $KELVARO_WINEPREFIX, else build-windows/wineprefix beside
# this repository's scripts; it is created once (under a lock, so tests started
# in parallel wait for it) and then shared by every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${KELVARO_WINEPREFIX:-$root/build-windows/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers: nothing here needs them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

if [[ ! -f $WINEPREFIX/.kelvaro-ready ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [[ ! -f $WINEPREFIX/.kelvaro-ready ]]; then
    "$wine" wineboot -i >/dev/null 2>&1 || true
    "$(dirname "$wine")/wineserver" -w 2>/dev/null || true
    touch "$WINEPREFIX/.kelvaro-ready"
  fi
  exec 9>&-
fi
exec "$wine" "$@"
