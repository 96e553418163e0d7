#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the whole program's unit and GUI tests (GUI tests under a private Xvfb display);
#  2. the window-free libraries' tests built with AddressSanitizer and UBSan;
#  3. the simulation thread's tests built with ThreadSanitizer;
#  4. each fuzz target for FUZZ_SECONDS (default 60).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
bash "$root/scripts/deps.sh"

passed=0
failed=0
count() {  # reads a ctest log and adds its totals
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -n 1 || true)
  [ -n "$line" ] || return 0
  local f t
  f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
  passed=$((passed + t - f)); failed=$((failed + f))
}
run_ctest() {  # build-dir log-name [ctest args...]
  local dir=$1 log=$2; shift 2
  set +e
  (cd "$dir" && "$@") 2>&1 | tee "$dir/$log"
  local rc=${PIPESTATUS[0]}
  set -e
  count "$dir/$log"
  return $rc
}

status=0
echo "== build and test"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROVENTA_BENCH=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
run_ctest "$root/build" ctest.log xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j "$jobs" || status=1

echo "== window-free libraries under AddressSanitizer and UBSan"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROVENTA_GUI=OFF \
  -DROVENTA_SANITIZE=address,undefined >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
run_ctest "$root/build-asan" ctest.log ctest --output-on-failure -j "$jobs" || status=1

echo "== simulation threads under ThreadSanitizer"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROVENTA_GUI=OFF \
  -DROVENTA_SANITIZE=thread >/dev/null
cmake --build "$root/build-tsan" -j "$jobs"
run_ctest "$root/build-tsan" ctest.log ctest --output-on-failure -L thread -j "$jobs" || status=1

echo "== fuzz targets, ${fuzz_seconds}s each"
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROVENTA_GUI=OFF -DROVENTA_TESTS=OFF -DROVENTA_FUZZ=ON >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
for target in "$root"/build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$root/build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  seeds="$root/fuzz/seeds/${name#fuzz_}"
  [ -d "$seeds" ] || seeds=
  if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" $seeds \
      > "$root/build-fuzz/$name.log" 2>&1; then
    echo "$name: no crash in ${fuzz_seconds}s"; passed=$((passed + 1))
  else
    tail -n 40 "$root/build-fuzz/$name.log"; echo "$name: FAILED"; failed=$((failed + 1)); status=1
  fi
done

echo
echo "all: $passed passed, $failed failed"
exit $status
