#!/usr/bin/env bash
# Sets up, builds and starts the application.
#   bash scripts/run.sh [--demo] [application arguments]
# --demo: builds the project's fake unit too and starts it on 127.0.0.1:8899
# first, so the application's connection search finds a unit with plausible
# values; the fake unit stops when the application exits.
set -euo pipefail
cd "$(dirname "$0")/.."
demo=0
args=()
for a in "$@"; do
  if [ "$a" = "--demo" ]; then demo=1; else args+=("$a"); fi
done
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$demo" -eq 0 ]; then
  cmake --build build --target Lumbra
  exec build/Lumbra "${args[@]}"
fi

cmake --build build --target Lumbra lumbra-fakeunit
port=8899
log=$(mktemp)
build/tests/lumbra-fakeunit "$port" >"$log" 2>&1 &
unit=$!
stop_unit() {
  kill "$unit" 2>/dev/null || true
  wait "$unit" 2>/dev/null || true
  rm -f "$log"
}
trap stop_unit EXIT
trap 'exit 130' INT TERM
# It says so once it listens; it ends at once when the port is taken.
for _ in $(seq 100); do
  grep -q "listening" "$log" && break
  if ! kill -0 "$unit" 2>/dev/null; then
    cat "$log" >&2
    echo "run.sh: the fake unit did not start (is port $port in use?)" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q "listening" "$log"; then
  echo "run.sh: the fake unit did not start listening" >&2
  exit 1
fi
echo "run.sh: fake unit on 127.0.0.1:$port; it stops when Lumbra exits"
build/Lumbra "${args[@]}"
