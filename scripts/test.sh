#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the shell's
# (CTest, some under Xvfb), the Windows executable's (cross-built, CTest under
# Wine), the front end's (Vitest) and the browser tests.
#
# The front end's page tests need nothing built, so they run beside the builds
# (their output is held and printed whole when they end); the tests that
# measure time run after them, and the browser tests, which need the built
# export, last. Each step says how long it took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export NEXT_TELEMETRY_DISABLED=1
started=$SECONDS
took() { echo "== took, $1: $(($SECONDS - $2)) s"; }

t=$SECONDS
bash "$root/scripts/deps.sh"
took "install" "$t"

echo "== front-end tests (started beside the builds; printed when they end)"
fe_log="$(mktemp)"
fe_pid=""
# A failed step ends the run: the page tests still running end with it.
trap '[[ -n $fe_pid ]] && { pkill -TERM -P "$fe_pid" 2>/dev/null; kill "$fe_pid" 2>/dev/null; }; rm -f "$fe_log"' EXIT
# The route list both the tests and the build read is written once, first.
(cd "$root/web" && node scripts/gen-routes.mjs)
# Leave a core or two to the builds on a larger machine.
cores=$(nproc)
fe_workers=$((cores > 4 ? cores - 2 : cores))
(
  t=$SECONDS
  cd "$root/web" && npm test -- --maxWorkers="$fe_workers"
  echo "== took, front-end tests: $(($SECONDS - t)) s"
) >"$fe_log" 2>&1 &
fe_pid=$!

t=$SECONDS
bash "$root/scripts/build.sh"
took "build" "$t"

echo "== Windows executable: build"
t=$SECONDS
KELVARO_SKIP_DEPS=1 bash "$root/scripts/build-windows.sh"
took "Windows build" "$t"

# The tests that measure time (the shell's device and window tests, Wine's)
# run once the page tests have ended and the machine is quiet again.
echo "== front-end tests (output)"
fe_status=0
wait "$fe_pid" || fe_status=$?
fe_pid=""
cat "$fe_log"
if ((fe_status != 0)); then
  echo "front-end tests failed (exit $fe_status)" >&2
  exit "$fe_status"
fi

echo "== shell tests"
t=$SECONDS
(cd "$root/build" && ctest --output-on-failure -j4)
took "shell tests" "$t"

echo "== Windows executable: its tests under Wine"
t=$SECONDS
# The programs are independent and mostly wait on Wine, so four at a time
# even on a small machine.
(cd "$root/build-windows" && ctest --output-on-failure -j4)
took "Windows tests" "$t"

echo "== fuzz the asset path resolver"
t=$SECONDS
bash "$root/scripts/fuzz-assets.sh" 15 2>&1 | tail -n 5
took "fuzz" "$t"

echo "== browser tests"
t=$SECONDS
(cd "$root/web" && npm run test:e2e)
took "browser tests" "$t"

echo "== took, the whole run: $(($SECONDS - started)) s"
