#!/usr/bin/env bash
# Fuzz the asset path resolver with libFuzzer for N seconds.
#
#   scripts/fuzz-assets.sh [seconds]      (default 30)
#
# Configures its own clang build (build-fuzz-assets/) over the fixture site,
# builds the fuzz_serve target and runs it; exits non-zero on any finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
build="${KELVARO_FUZZ_BUILD_DIR:-$root/build-fuzz-assets}"
fixture="$root/shell/tests/fixtures/site"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVARO_FUZZ=ON -DKELVARO_BUILD_WEB=OFF -DKELVARO_FRONTEND_DIR="$fixture" >/dev/null
cmake --build "$build" --target fuzz_serve

# Seed corpus: the request shapes of the serving rules.
corpus="$build/fuzz-serve-corpus"
mkdir -p "$corpus"
i=0
for seed in "/" "" "/safar/tickets" "/safar/tickets/" "/safar/tickets/index.txt?_rsc=1" \
            "/%D8%B1%D8%A7%D9%87%D9%86%D9%85%D8%A7.txt" "/read%20me.txt" "/_next/static/chunks/x.js" \
            "/manifest.webmanifest" "\\safar\\\\tickets//index.txt" "/%FF%C0%AF.js" "/logo.svg#a"; do
  printf '%s' "$seed" > "$corpus/seed-$i"
  i=$((i + 1))
done

cd "$build"
exec "$build/shell/tests/assets/fuzz_serve" -max_total_time="$seconds" -max_len=512 \
  -print_final_stats=1 "$corpus"
