#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the shell's
# (CTest, some under Xvfb), the main roads in the program's own window
# (CTest's label "window", driven through WebKitWebDriver), the Windows
# executable's (cross-built, CTest under Wine), the front end's (Vitest), the
# fuzzing of the asset path resolver, the browser tests and the accessibility
# engine's sweep of every route.
#
# What needs nothing built runs beside the builds: the front end's page tests,
# the fuzzing (its own clang build over a fixture site) and the Windows build's
# downloads and host packer. The browser tests, which need the built export,
# run beside the Windows build on a larger machine. Output of a step that runs
# beside another is held and printed whole when it ends. The tests that measure
# time (the shell's and Wine's) run last, on a quiet machine. Each step says
# how long it took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export NEXT_TELEMETRY_DISABLED=1
started=$SECONDS
took() { echo "== took, $1: $(($SECONDS - $2)) s"; }

t=$SECONDS
bash "$root/scripts/deps.sh"
took "install" "$t"

# Steps started beside the others: their process ids and held output. Each
# runs in a process group of its own (job control), so that it can be ended
# with everything it started.
set -m
declare -A side_pid side_log
# A failed step ends the run: the steps still running beside it end with it.
stop_side() {
  local name
  for name in "${!side_pid[@]}"; do
    kill -TERM -- "-${side_pid[$name]}" 2>/dev/null || true
  done
  for name in "${!side_log[@]}"; do rm -f "${side_log[$name]}"; done
}
trap stop_side EXIT
# beside NAME COMMAND...: starts COMMAND in the background, its output held.
beside() {
  local name=$1
  shift
  side_log[$name]="$(mktemp)"
  echo "== $name (started beside; printed when it ends)"
  (
    t=$SECONDS
    "$@"
    echo "== took, $name: $(($SECONDS - t)) s"
  ) >"${side_log[$name]}" 2>&1 &
  side_pid[$name]=$!
}
# finish NAME: waits for a step started beside, prints its output and ends
# the run if it failed.
finish() {
  local name=$1 status=0
  echo "== $name (output)"
  wait "${side_pid[$name]}" || status=$?
  unset "side_pid[$name]"
  cat "${side_log[$name]}"
  if ((status != 0)); then
    echo "$name failed (exit $status)" >&2
    exit "$status"
  fi
}

# The route list and the class table both the tests and the build read are
# written once, first.
(cd "$root/web" && node scripts/gen-routes.mjs && node scripts/gen-class-groups.mjs)
# Leave a core or two to the builds on a larger machine.
cores=$(nproc)
fe_workers=$((cores > 4 ? cores - 2 : cores))
front_end_tests() { cd "$root/web" && npm test -- --maxWorkers="$fe_workers"; }
beside "front-end tests" front_end_tests
# Fuzzing runs for a set time whatever the load, so it needs no quiet machine.
fuzz() { bash "$root/scripts/fuzz-assets.sh" 15 2>&1 | tail -n 5; }
beside "fuzz" fuzz
# The Windows build's downloads (brotli's sources, the WebView2 SDK) and its
# host packer need no front end.
windows_prepare() { KELVARO_SKIP_DEPS=1 KELVARO_WINDOWS_PREPARE_ONLY=1 bash "$root/scripts/build-windows.sh"; }
beside "Windows build: downloads and host packer" windows_prepare

t=$SECONDS
# With the program's automated variant, which the window roads drive.
bash "$root/scripts/build.sh" -DKELVARO_AUTOMATION=ON
took "build" "$t"

# The main roads in the program's own window (label "window": one Xvfb,
# stub service and WebKitWebDriver each), four at a time, beside the
# Windows build; they measure no time. A failed road names its step and the
# picture taken of the window.
window_roads() { cd "$root/build" && ctest -L '^window$' --output-on-failure -j4; }
beside "window roads" window_roads

browser_tests() { cd "$root/web" && npm run test:e2e; }
# The browser tests need the built export, which is done now. On a larger
# machine they run beside the Windows build; on a small one the two would only
# take turns on the same cores, and the browser tests wait longer for pages.
if ((cores >= 6)); then
  beside "browser tests" browser_tests
fi

finish "Windows build: downloads and host packer"
echo "== Windows executable: build"
t=$SECONDS
KELVARO_SKIP_DEPS=1 bash "$root/scripts/build-windows.sh"
took "Windows build" "$t"

# The accessibility engine over every route of the export in both themes
# (about five minutes on a quiet machine), once the Windows build has left
# its cores.
axe_sweep() { cd "$root/web" && KELVARO_AXE_SWEEP=1 npx vitest run -c e2e/vitest.config.mts e2e/accessibility-sweep.test.ts; }
beside "accessibility sweep" axe_sweep

finish "front-end tests"
finish "fuzz"
finish "window roads"
if ((cores >= 6)); then
  finish "browser tests"
else
  echo "== browser tests"
  t=$SECONDS
  browser_tests
  took "browser tests" "$t"
fi
finish "accessibility sweep"

# The tests that measure time (the shell's device and window tests, Wine's)
# run once everything beside has ended and the machine is quiet again.
echo "== shell tests"
t=$SECONDS
(cd "$root/build" && ctest --output-on-failure -j4 -LE '^window$')
took "shell tests" "$t"

echo "== Windows executable: its tests under Wine"
t=$SECONDS
# The programs are independent and mostly wait on Wine, so four at a time
# even on a small machine.
(cd "$root/build-windows" && ctest --output-on-failure -j4)
took "Windows tests" "$t"

echo "== took, the whole run: $(($SECONDS - started)) s"
