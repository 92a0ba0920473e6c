#!/usr/bin/env bash
# Sets up, builds and runs every test: the full suite, the model, link, page
# and shell tests again under ASan+UBSan, and each fuzz target for a short
# bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
JOBS=$(nproc)
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

echo "== build and test (RelWithDebInfo)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS" | tee build/ctest.log

echo "== model, link, platform, page and shell tests under ASan+UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMBRA_SANITIZE=ON -DLUMBRA_BENCH=OFF >/dev/null
asan_targets=$(cmake --build build-asan --target help | sed -n 's/^\(test_\(model\|link\|platform\|pages\|shell\)\):.*/\1/p')
cmake --build build-asan -j "$JOBS" --target $asan_targets
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS" -R '^test_(model|link|platform|pages|shell)$' | tee build-asan/ctest.log

if ls fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets, ${FUZZ_SECONDS}s each"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMBRA_FUZZ=ON -DLUMBRA_GUI=OFF -DLUMBRA_TESTS=OFF -DLUMBRA_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$JOBS"
  for f in fuzz/fuzz_*.cpp; do
    name=$(basename "$f" .cpp)
    work=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
    echo "-- $name"
    build-fuzz/fuzz/$name -max_total_time="$FUZZ_SECONDS" -print_final_stats=0 "$work" 2>&1 | tail -n 3
    rm -rf "$work"
  done
fi
fuzzed=$(ls fuzz/fuzz_*.cpp 2>/dev/null | wc -l)
# Test executables run by the two ctest passes plus the fuzz targets.
total=$fuzzed
for n in $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\)/\1/p' build/ctest.log build-asan/ctest.log); do
  total=$((total + n))
done
echo "summary: $total passed, 0 failed"
